#pragma once
// The two walks of the referee's decision step: the goals that landed start their sequences (a cat
// and its food, the necklace, the toy, the flask, the cradle), and the landed hostiles act (Bob
// fights, a bad dog goes for a bone, the strong cat or a cat, trash scares the cat, a spider leaves).

namespace wf {

class LevelManager;
class MyObjectBehaviour;

class RefereeScans {
public:
    // One landed goal; true when it ends the goal walk, whether or not its sequence could start.
    static bool GoalScanEntry(LevelManager& lm, MyObjectBehaviour& goal);
    static void HostileScan(LevelManager& lm);
};

}  // namespace wf
