#pragma once
// The house medium rectangle: a 900 × 750 card (300 × 250 at the phone's density) at the bottom
// centre of the screen, drawn above the popups that show it, its cat blinking now and then.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class RectTransform;

class HouseMRecView : public Component {
  public:
    static constexpr int kSortingOrder = 900;  // above the popups, below the house video

    static HouseMRecView* Create();
    void Update() override;

  private:
    void Build();

    float time_ = 0;
    Handle<RectTransform> cat_;
};

}  // namespace wf
