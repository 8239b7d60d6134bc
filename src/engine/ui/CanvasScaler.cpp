/*
 * Turns a screen size into window pixels per canvas pixel, either as a fixed factor or by
 * comparing the screen with the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace wf {

template <>
struct EnumNames<ScaleMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ScaleMode> values[] = {
        {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ScreenMatchMode> values[] = {
        {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", ScreenMatchMode::Expand},
        {"Shrink", ScreenMatchMode::Shrink}};
};

void CanvasScaler::Register() {
    TypeRegistry::Global()
        .Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Sizes of zero or less would divide by zero or feed log2 a value it has no finite result for.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For a 2160x960 screen and a 1080x1920 reference, sx is 2 and sy 0.5. Expand takes 0.5,
        // so the canvas is 4320x1920 and never smaller than the reference; Shrink takes 2, giving
        // 1080x480, never larger.
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With sx 2, sy 0.5 and a match of 0.5 the logarithms 1 and -1 blend to 0, a scale of 1, where
    // a plain average would give 1.25.
    float lx = std::log2(sx), ly = std::log2(sy);
    return std::pow(2.0f, lx + (ly - lx) * m);
}

}  // namespace wf
