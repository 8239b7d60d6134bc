#pragma once
// The cage and Bob boosters as routines started on the current referee, which they belong to:
// both end through the referee's EndSkill, which hands completeAction whether the booster played.

#include <functional>

#include "engine/core/Routine.h"

namespace wf {

class LevelManager;

class BoosterRoutines {
public:
    // Highlights the bad dogs and bats in play and waits until the player has caged one; with none
    // to cage it ends unsuccessfully at once.
    static Routine Cage(LevelManager& lm, std::function<void(bool)> completeAction);
    // Bob walks in from a random side, lands as a friendly dog and deals with a landed bad dog.
    static Routine Bob(LevelManager& lm, std::function<void(bool)> completeAction);
};

}  // namespace wf
