/*
 * Rescales its object from the screen's aspect when it wakes and after each change of screen size.
 */
#include "framework/ui/FitResolutionHelper.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace wf {

void FitResolutionHelper::Awake() {
    Compute();
}

void FitResolutionHelper::Update() {
    Vec2 s = UiSystem::ScreenSizeOrDefault();
    if (s.x != curWidth || s.y != curHeight) Compute();
}

void FitResolutionHelper::Compute() {
    Vec2 s = UiSystem::ScreenSizeOrDefault();
    // Remembered before the size check, so an unusable size is not tried again every frame.
    curWidth = s.x;
    curHeight = s.y;
    if (s.x <= 0 || s.y <= 0 || screenSizeDefault.x <= 0 || screenSizeDefault.y <= 0) return;
    float w = s.x, h = s.y;
    bool narrow = (w > h && w / h < 1.5f) || (w <= h && w / h + 0.1f < 0.6666667f);
    isMatchWidth = narrow;
    // On 1080 × 2400 this is 1 / 1.25 = 0.8.
    curRatio = narrow ? (w / screenSizeDefault.x) / (h / screenSizeDefault.y) : 1.0f;
    transform().SetLocalScale({curRatio, curRatio, curRatio});
}

}  // namespace wf
