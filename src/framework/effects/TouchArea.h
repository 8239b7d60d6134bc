#pragma once
// An invisible hit area that widens a small button's touch target past its picture: taps on it go
// to the nearest button above. While that button is not interactable (a blocked booster) it takes
// no hits, so the taps reach whatever lies under it, the level included.

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace wf {

class RectTransform;

class TouchArea : public Graphic {
  public:
    static void RegisterType();

    bool Raycast(Vec2 canvasPoint) const override;
    void Paint(UiPainter&, float) override {}

    // Where a tap reaches the button on this rectangle, in canvas pixels: the rectangle itself
    // grown by the active touch areas it wears.
    static UiRect CanvasRectOf(const RectTransform& button);
};

}  // namespace wf
