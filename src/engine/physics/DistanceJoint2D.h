#pragma once
// Keeps the anchor on this body at `distance` from connectedAnchor (at most that far with
// maxDistanceOnly, like a rope).

#include "engine/physics/Joint2D.h"

namespace wf {

class DistanceJoint2D : public Joint2D {
  public:
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = false;
    float distance = 1.0f;
    // On: distance is the anchors' distance when the joint is made.
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;

  protected:
    int Fingerprint(float out[kMaxFingerprint]) const override;
    b2Joint* Create(b2World& world, Rigidbody2D& own, b2Body* other, Rigidbody2D* otherBody) override;
};

}  // namespace wf
