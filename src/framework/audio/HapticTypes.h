#pragma once
// The vibration kinds the game asks for, numbered as stored and passed around.

#include "engine/audio/AudioBackend.h"

namespace wf {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// The rumble that carries a kind; None (and any number outside the list) has no steps.
HapticPattern HapticPatternFor(HapticTypes type);

}  // namespace wf
