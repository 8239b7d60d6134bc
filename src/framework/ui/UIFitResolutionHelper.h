#pragma once
// Grows an interface element on canvases wider than the design's aspect (never shrinks it): its
// scale is max(ratio, 1) times the scale it started with, where ratio compares the root canvas's
// aspect with 1080 × 1920. Recomputed whenever the root canvas changes size.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace wf {

class UIFitResolutionHelper : public Component {
  public:
    Handle<RectTransform> rootCanvas;  // none: the nearest canvas scaler's rectangle above
    Vec2 screenSizeDefault{1080, 1920};
    float curRatio = 1;

    void Awake() override;
    void Update() override;
    void Compute();

  private:
    Vec3 firstScale_{1, 1, 1};
    Vec2 lastCanvasSize_{};
};

}  // namespace wf
