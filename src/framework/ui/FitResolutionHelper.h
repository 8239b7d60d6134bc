#pragma once
// Shrinks a world object on screens narrower than the design (1080 × 1920), so that what was laid
// out for the design width still fits. Looked at again whenever the screen's size changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class FitResolutionHelper : public Component {
  public:
    Vec2 screenSizeDefault{1080, 1920};
    bool isMatchWidth = false;
    float curRatio = 1;
    float curWidth = 0;
    float curHeight = 0;

    void Awake() override;
    void Update() override;
    // Recomputes the ratio from the current screen and scales the object by it.
    void Compute();
};

}  // namespace wf
