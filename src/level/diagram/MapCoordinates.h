#pragma once
// Diagram pixels to world units of a sub-level map. The diagram's y points down, the world's up;
// positions use the shape's top-left corner as draw.io stores it. Horizontal, vertical and size
// scales differ on purpose (115, 100 and 150 pixels per unit): the levels were tuned that way.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "level/diagram/DiagramFile.h"

namespace wf {

class MapCoordinates {
public:
    // Where a templated piece or an explicit base goes: (X/115 - 4, 7.5 - Y/100, 0).
    static Vec3 PiecePosition(const Geometry& g);
    // Where a hook goes: (X/115 - 4.5, 7.35 - Y/100, 0), the last step in double precision.
    static Vec3 HookPosition(const Geometry& g);
    // Local scale of a templated piece: (s * Width / 150, s * Height / 150, 0).
    static Vec3 PieceScale(const Geometry& g, float scaleFactor);

    // The size factor from a "scale" attribute: absent gives 1, -s gives 1/s. False when the
    // text is not a decimal number.
    static bool ScaleFactor(const std::optional<std::string>& scale, float& out);
    // The style's first "rotation=" entry in degrees, 0 without one. False when it does not parse.
    static bool StyleRotation(const std::optional<std::string>& style, float& out);
    // The text after "rotation=" of the style, when the style has such an entry.
    static std::optional<std::string_view> RotationText(std::string_view style);
    // Rotations outside (0, 360] are not applied to the piece.
    static bool RotationApplies(float degrees) { return degrees > 0 && degrees <= 360; }
};

}  // namespace wf
