/*
 * Sets the canvas scaler's match value once, when the component wakes, from the screen's aspect.
 */
#include "framework/ui/CanvasHelper.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace wf {

void CanvasHelper::Awake() {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return;
    Vec2 s = UiSystem::ScreenSizeOrDefault();
    if (s.y <= 0) return;
    float aspect = s.x / s.y;
    bool landscape = s.x > s.y;
    // A 1080 × 1920 screen gives 0.5625, just under the portrait limit, so it matches the width.
    bool wide = landscape ? aspect >= 1.5f : aspect >= 0.56666666f;
    scaler->matchWidthOrHeight = wide ? 1.0f : 0.0f;
}

}  // namespace wf
