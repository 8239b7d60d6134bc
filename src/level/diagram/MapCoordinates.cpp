/*
 * Converts diagram geometry to world positions and scales, and reads the scale and rotation texts
 * that go with it. A missing text gives the neutral value, 1 or 0; one that is no number gives
 * false.
 */
#include "level/diagram/MapCoordinates.h"

#include "level/diagram/ContentNumber.h"

namespace wf {

Vec3 MapCoordinates::PiecePosition(const Geometry& g) {
    // X 575 and Y 300 give 5 - 4.5 + 0.5 = 1 and -3 + 9 - 1.5 = 4.5.
    return {g.X / 115.0f - 4.5f + 0.5f, g.Y / -100.0f + 9.0f - 1.5f, 0.0f};
}

Vec3 MapCoordinates::HookPosition(const Geometry& g) {
    float upper = g.Y / -100.0f + 9.0f;
    return {g.X / 115.0f - 4.5f, static_cast<float>(static_cast<double>(upper) - 1.65), 0.0f};
}

Vec3 MapCoordinates::PieceScale(const Geometry& g, float s) {
    return {s * g.Width / 150.0f, s * g.Height / 150.0f, 0.0f};
}

bool MapCoordinates::ScaleFactor(const std::optional<std::string>& scale, float& out) {
    if (!scale) {
        out = 1.0f;
        return true;
    }
    float s = 0;
    if (!ContentNumber::ParseDecimal(*scale, s)) return false;
    // "-4" gives 0.25, while 0 and positive factors pass through unchanged.
    out = s < 0 ? -1.0f / s : s;
    return true;
}

std::optional<std::string_view> MapCoordinates::RotationText(std::string_view style) {
    constexpr std::string_view key = "rotation=";
    size_t start = 0;
    while (start <= style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string_view::npos) end = style.size();
        std::string_view entry = style.substr(start, end - start);
        // The key must open the entry: "xrotation=90;rotation=45" yields "45".
        if (entry.substr(0, key.size()) == key) return entry.substr(key.size());
        start = end + 1;
    }
    return std::nullopt;
}

bool MapCoordinates::StyleRotation(const std::optional<std::string>& style, float& out) {
    out = 0;
    if (!style) return true;
    auto text = RotationText(*style);
    if (!text) return true;
    return ContentNumber::ParseDecimal(*text, out);
}

}  // namespace wf
