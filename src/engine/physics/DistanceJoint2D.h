#pragma once
// Keeps the anchor on this body at `distance` from connectedAnchor (at most that far with
// maxDistanceOnly, like a rope).

#include "engine/physics/Joint2D.h"

namespace wf {

class DistanceJoint2D : public Joint2D {
  public:
    PhysicsSetting<Vec2> anchor{};
    PhysicsSetting<Vec2> connectedAnchor{};
    PhysicsSetting<bool> autoConfigureConnectedAnchor = false;
    PhysicsSetting<float> distance = 1.0f;
    // On: distance is the anchors' distance when the joint is made.
    PhysicsSetting<bool> autoConfigureDistance = true;
    PhysicsSetting<bool> maxDistanceOnly = false;

  protected:
    bool SettingsEdited() const override { return !(Fields() == applied_); }
    void KeepSettings() override { applied_ = Fields(); }
    b2Joint* Create(b2World& world, Rigidbody2D& own, b2Body* other, Rigidbody2D* otherBody) override;

  private:
    // What the Box2D joint is made from.
    struct Settings {
        Vec2 anchor, connectedAnchor;
        bool autoConfigureConnectedAnchor, autoConfigureDistance, maxDistanceOnly, enableCollision;
        float distance;
        bool operator==(const Settings&) const = default;
    };
    Settings Fields() const {
        return {anchor, connectedAnchor, autoConfigureConnectedAnchor, autoConfigureDistance, maxDistanceOnly,
                enableCollision, distance};
    }
    Settings applied_{};
};

}  // namespace wf
