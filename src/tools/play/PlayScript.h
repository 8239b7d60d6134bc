#pragma once
// What a headless play of one sub-level does: which ropes to cut and which swipes to make when,
// or the hint order, and how long to wait for a verdict.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/Skill.h"

namespace wf {

struct PlayScript {
    struct Cut {
        std::string ropeId;  // the rope's id in the diagram
        float seconds = 0;
    };
    struct Swipe {
        Vec2 from{}, to{};  // world points
        float seconds = 0;
    };
    // A booster played at a time: the cage with the tap that chooses what it takes, the hint (its
    // blinking and hint mode; the cuts are the script's), or Bob.
    struct Booster {
        Skill skill = Skill::NONE;
        float seconds = 0;
        Vec2 tap{};  // world point, the cage only
    };
    std::vector<Cut> cuts;
    std::vector<Swipe> swipes;
    std::vector<Booster> boosters;
    // Cut the hint ropes in their order, each once nothing is falling any more plus HintPause.
    bool hint = false;
    float limitSeconds = 60;
    uint64_t seed = 0;

    static constexpr float HintPause = 0.5f;
};

}  // namespace wf
