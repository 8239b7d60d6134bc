#pragma once
// How much and how large a level diagram may ask for. The limits are generous (about ten times
// what the largest shipped level uses) and exist so that a slip of the keyboard in draw.io - a
// width of 1e30, a piece a billion pixels from its hook, ten thousand ropes - is refused with a
// sentence naming the cell instead of reaching the physics, which cannot take such bodies, or
// eating the machine's memory. assets/MapConfig/README.md lists them for level designers.

#include <optional>
#include <string>

#include "level/diagram/DiagramFile.h"

namespace wf {

class ContentLimits {
public:
    // Geometry x and y, in diagram pixels, either sign.
    static constexpr float kMaxCoordinate = 14000;
    // Width and height of a templated piece, in diagram pixels.
    static constexpr float kMinSize = 1;
    static constexpr float kMaxSize = 14000;
    // The size factor a "scale" gives (after -s becomes 1/s).
    static constexpr float kMinScaleFactor = 0.01f;
    static constexpr float kMaxScaleFactor = 100;
    // A piece's resulting scale, factor x size / 150, on either axis.
    static constexpr float kMaxPieceScale = 100;
    // A moving piece's speed, world units per second, either sign.
    static constexpr float kMaxSpeed = 1000;
    // Per sub-level map.
    static constexpr int kMaxPieces = 200;  // hooks, templated pieces and explicit bases
    static constexpr int kMaxRopes = 100;
    static constexpr int kMaxSegmentsPerRope = 1000;
    static constexpr int kMaxSegmentsPerMap = 5000;

    // Why the cell's geometry cannot be used: a number that does not parse, or a position
    // outside the map's extent. nullopt when it is fine.
    static std::optional<std::string> GeometryProblem(const Geometry& g);
    // Why a templated piece of this geometry and size factor cannot be built; nullopt when fine.
    static std::optional<std::string> SizeProblem(const Geometry& g, float scaleFactor);
    static std::optional<std::string> SpeedProblem(float speed);
};

}  // namespace wf
