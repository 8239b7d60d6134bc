#pragma once
// The referee of one sub-level map: its pieces, their ropes and the distance joints, and (with
// the rules) the decision whether the sub-level is won or lost.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class RopeManager;
class RopeParent;
class MyObjectBehaviour;

class LevelManager : public Component {
public:
    Handle<RopeManager> RopeManager_;  // "RopeManager" in templates
    std::vector<Handle<MyObjectBehaviour>> ListAllObject;
    std::vector<Handle<MyObjectBehaviour>> ListObjectDropping;
    std::vector<Handle<MyObjectBehaviour>> ListObjectDroped;
    std::vector<Handle<MyObjectBehaviour>> ListObjectGoal;
    std::vector<Handle<MyObjectBehaviour>> ListCheckPath;
    std::vector<Handle<RopeParent>> ListRopePath;
    std::vector<Handle<MyObjectBehaviour>> listMainObject;
    std::vector<Handle<RopeParent>> listDrain;
    bool isInited = false;
    bool isChecked = false;
    bool isProcessed = false;
    bool waitingSkillPlay = false;
    bool BOB_isFighting = false;
    int CountDownDrain = 2;
    int subLevel = 0;
    float duration = 1;
    Vec3 initialScale{};
    int count = 0;
    bool isCanUseBuffBOB = true;
    bool isUseParrotHelp = false;
    bool isWin = false;
    int totalGoalComplete = 0;

    // Rope scan: every piece of the map with the ropes hinged to it, and one JoinData per
    // distance joint with the ropes whose cut releases it. Only active components are found.
    void ReloadObj();
    // Depth stacking: cats above dogs above bats, 50 sorting orders apart.
    void SetDeepAnimal();

    RopeManager* ropeManager() const;
};

}  // namespace wf
