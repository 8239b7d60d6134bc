#pragma once
// The built map as the level designer sees it: pieces, bases, ropes, moving links, the hint
// order and the distance joints with the ropes that release them. World units and degrees.

#include <nlohmann/json.hpp>

namespace wf {

class PuzzleController;

class MapSnapshot {
public:
    static nlohmann::ordered_json Of(const PuzzleController& controller);
};

}  // namespace wf
