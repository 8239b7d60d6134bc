#pragma once
// A hinge: the anchor on this body and connectedAnchor on the connected body (or in the world)
// stay together. Limits are degrees of this body's turn relative to the connected one, counted
// from their angles when the joint is made.

#include "engine/physics/Joint2D.h"

namespace wf {

class HingeJoint2D : public Joint2D {
  public:
    PhysicsSetting<Vec2> anchor{};           // in this object's local coordinates
    PhysicsSetting<Vec2> connectedAnchor{};  // in the connected object's local coordinates, or world ones
    // On: connectedAnchor is worked out from anchor when the joint is made, so nothing jumps.
    PhysicsSetting<bool> autoConfigureConnectedAnchor = true;
    PhysicsSetting<bool> useLimits = false;
    PhysicsSetting<float> lowerAngle = 0.0f;
    PhysicsSetting<float> upperAngle = 359.0f;

    // Degrees turned since the joint was made; 0 while not working.
    float jointAngle() const;

  protected:
    bool SettingsEdited() const override { return !(Fields() == applied_); }
    void KeepSettings() override { applied_ = Fields(); }
    b2Joint* Create(b2World& world, Rigidbody2D& own, b2Body* other, Rigidbody2D* otherBody) override;

  private:
    // What the Box2D joint is made from.
    struct Settings {
        Vec2 anchor, connectedAnchor;
        bool autoConfigureConnectedAnchor, useLimits, enableCollision;
        float lowerAngle, upperAngle;
        bool operator==(const Settings&) const = default;
    };
    Settings Fields() const {
        return {anchor, connectedAnchor, autoConfigureConnectedAnchor, useLimits, enableCollision, lowerAngle, upperAngle};
    }
    Settings applied_{};
};

}  // namespace wf
