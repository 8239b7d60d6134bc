/*
 * Scales an element by its root canvas's aspect, at wake-up and on each change of canvas size.
 */
#include "framework/ui/UIFitResolutionHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace wf {

void UIFitResolutionHelper::Awake() {
    if (!rootCanvas)
        if (auto* scaler = GetComponentInParent<CanvasScaler>())
            rootCanvas.Reset(scaler->GetComponent<RectTransform>());
    // Taken before the first Compute, so each later scale starts from the original one and
    // repeated resizes do not multiply up.
    firstScale_ = transform().localScale();
    Compute();
}

void UIFitResolutionHelper::Update() {
    if (RectTransform* root = rootCanvas.Get(); root && root->size() != lastCanvasSize_) Compute();
}

void UIFitResolutionHelper::Compute() {
    RectTransform* root = rootCanvas.Get();
    if (!root) return;
    Vec2 size = root->size();
    lastCanvasSize_ = size;
    if (size.x <= 0 || size.y <= 0 || screenSizeDefault.x <= 0 || screenSizeDefault.y <= 0) return;
    // A 1440 × 1920 canvas gives 1.33 and enlarges; 1080 × 2400 gives 0.8, which the max below
    // turns into 1.
    curRatio = (size.x / screenSizeDefault.x) / (size.y / screenSizeDefault.y);
    transform().SetLocalScale(firstScale_ * std::max(curRatio, 1.0f));
}

}  // namespace wf
