#pragma once
// Sits on the demo's box: tells the log, once, when the box first lands on the ground.

#include "engine/core/Component.h"

namespace wf {

class DemoLandingReporter : public Component {
  public:
    std::string GroundTag = "Ground";
    bool landed = false;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace wf
