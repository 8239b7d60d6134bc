#pragma once
// The scripted movements of puzzle pieces: horizontal walks with tweens, attacks that end in a
// short fight, walks to a target and away from a point, pacing between the screen edges, and the
// wait before a safe cat leaves the screen. MyObjectBehaviour's movement slots call these.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace wf {

class MyObjectBehaviour;

class ObjectMovement {
public:
    using Action = std::function<void()>;
    // How a walk moves and what it plays: a cat going for its food stops at 0.2 instead of 1.5,
    // a dog carrying a bone plays "Dog_Run_Bone", a parrot moves in both axes, a spider only in y.
    enum class Walk { Plain, Cat, Bone, Parrot, Spider };

    // The walk primitive: towards endPos, stopping 1.5 short of it (or 1.5 past it when running
    // away). Plays "Run" while walking and "Idle" at the end, then the completion action.
    static void MoveToPos(MyObjectBehaviour& self, Vec2 endPos, Action completeAction, bool isRunAway, Walk walk);
    static void MoveToSetupPos(MyObjectBehaviour& self, Vec2 endPos, Action completeAction);
    static void MoveAwayTarget(MyObjectBehaviour& self, Vec2 target, Action completeAction, bool withBone);
    static void AttackTarget(MyObjectBehaviour& self, MyObjectBehaviour* target, Action completeAction);
    static void MoveToTarget(MyObjectBehaviour& self, MyObjectBehaviour* target, Action completeAction, bool doMyAnim,
                             float delay, bool asParrot);
    static Vec3 CalculateOppositePos(MyObjectBehaviour& self, Vec3 target, Vec3 root, float offet);
    static void StopAutoMove(MyObjectBehaviour& self);
    static void CheckWaterInMapForDogAndMuscle(MyObjectBehaviour& self, MyObjectBehaviour* item,
                                               Action completeAction);
    // One pacing walk towards the far screen edge; the next is chosen when it ends.
    static void Pace(MyObjectBehaviour& self);

    // Routines, started on the piece itself.
    static Routine IWaitAction(float delay, Action completeAction);
    static Routine IWaitAnim(MyObjectBehaviour& self, MyObjectBehaviour* target, Action completeAction);
    // Reports item landed every frame for 1.5 s, waits 2 s, then asks the referee for its exit.
    static Routine CatMoveOutScreen(MyObjectBehaviour& self, MyObjectBehaviour* item);

    // Faces the piece's picture right (flipped) when dir > 0, else left.
    static void Face(MyObjectBehaviour& self, float dir);
};

}  // namespace wf
