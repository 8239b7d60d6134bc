#pragma once
// Scales a canvas to the screen. With ScaleWithScreenSize the canvas is designed at
// referenceResolution and matches the screen's width (match 0), height (match 1) or a blend in
// between, taken on a logarithmic scale so that halving and doubling weigh the same.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
  public:
    static void Register();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 width .. 1 height
    float scaleFactor = 1;         // ConstantPixelSize only

    // Window pixels per canvas pixel for a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace wf
