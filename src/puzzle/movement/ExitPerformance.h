#pragma once
// How a safe cat leaves the screen: each variety has its own walk, rise, sounds and timings, and
// the cat is hidden at the end. Varieties without a performance (the strong cat among them) stay.

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class MyObjectBehaviour;

class ExitPerformance {
public:
    // The ease of the exit walks and rises: the tween engine's default (out-quad), so a cat sets
    // off briskly and slows down as it leaves.
    static constexpr Ease WalkEase = Ease::Unset;

    // GetSoundAndActionForCat: only target's x is used. Run on the referee.
    static Routine GetSoundAndActionForCat(MyObjectBehaviour* item, Vec3 target);
    // True when the variety has a performance (it leaves the screen).
    static bool Leaves(SpecificName name);
};

}  // namespace wf
