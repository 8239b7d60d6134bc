#pragma once
// The booster bar of the gameplay interface: one button per booster, Bob's template, and the
// buttons' attention animation. One per gameplay scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

class SkillController;

class SkillManager : public Component {
public:
    TemplateRef BOBPrefab;
    std::vector<Handle<SkillController>> ListSKill;
    RoutineId CoAnimWarning{};
    bool hasAnimWarning = false;  // CoAnimWarning names a running routine
    bool isPlayAnimWarning = false;

    // The bar of the loaded gameplay scene, or nullptr.
    static SkillManager* Current();

    // Init on every button (play start).
    void Init();
    void BlockAllSkill(bool isBlock);
    // Redraws every button from the player record (after a booster was granted elsewhere).
    void RefreshData();
    // Bob's template; empty, with a log line, when none is set.
    TemplateRef GetBOBPrefab() const;

    // The buttons' attention animation.
    void PlayAimWarning(bool isActive);
    void SetWarning(bool isWarning);
    Routine IAnimWarning(bool isWarning);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayOnButtons(const char* state);
};

}  // namespace wf
