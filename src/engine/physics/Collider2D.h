#pragma once
// Base of 2D colliders. A collider is a fixture of the nearest Rigidbody2D on its object or above
// it; without one it stands on a static body of its own that follows its transform. The fixture
// exists while the collider is enabled on an active object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSetting.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Fixture;

namespace wf {

class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
    PhysicsSetting<bool> isTrigger = false;
    // Centre of the shape in the object's local coordinates (scaled with the transform).
    PhysicsSetting<Vec2> offset{};
    PhysicsSetting<float> friction = 0.4f;
    PhysicsSetting<float> bounciness = 0.0f;

    // The body this collider belongs to, or nullptr when it stands on its own static body.
    Rigidbody2D* attachedRigidbody() const { return attached_.Get(); }
    // True when the world point lies inside the shape (as placed at the last physics step).
    bool OverlapPoint(Vec2 point) const;

    // Engine side.
    b2Fixture* fixture() const { return fixture_; }
    // Whether the world must look at this collider before a step even when no setting was
    // written and no body was pushed: it has no fixture, or its transform moved.
    bool MayHaveMoved() const { return !fixture_ || ownTransform_->version() != checkedVersion_; }
    // The carrying body when it sits on this collider's own object, else nullptr.
    const Rigidbody2D* carrier() const { return carrier_; }
    // Makes the fixture when missing, and remakes it when the shape or its placement changed;
    // called by the world before a step, after a setting was written or when the collider may
    // have moved by code, so the usual case only compares.
    void Sync(bool settingsWritten) {
        if (fixture_ && (!settingsWritten || (isTrigger == appliedTrigger_ && friction == appliedFriction_ &&
                                              bounciness == appliedBounciness_ && !ShapeEdited()))) {
            const uint32_t version = ownTransform_->version();
            // On its body's own object the collider moves with the body; only code moving the
            // transform, which pushes the body, can change the shape there, and only by a new
            // turn, scale or flip.
            if (version == checkedVersion_ ||
                (carrier_ && (!carrier_->pushedThisStep || ownTransform_->worldLinear() == builtLinear_))) {
                checkedVersion_ = version;
                return;
            }
        }
        Refresh();
    }
    void Attach();
    void Detach();
    // Box2D destroyed the fixture with its body.
    void OnFixtureLost();
    int worldIndex = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The shape's four corners in the object's local coordinates, counter-clockwise.
    virtual void LocalCorners(Vec2 out[4]) const = 0;
    // Whether a field the corners come from differs from those kept last; runs for every
    // collider at every step, so it only compares.
    virtual bool ShapeEdited() const = 0;
    // Keeps the fields the corners come from, once their corners are known to be the applied ones.
    virtual void KeepShape() = 0;

  private:
    friend class Rigidbody2D;  // lets go of the colliders it carries when it goes
    void Refresh();
    bool BuildFixture();
    void ComputeBodyCorners(const Vec2 local[4], Vec2 out[4]) const;
    void LeaveCarrier();

    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when no Rigidbody2D carries this collider
    Handle<Rigidbody2D> attached_;
    Vec2 appliedLocal_[4]{};
    Vec2 appliedBody_[4]{};
    // The object's world turn, scale and flips when the fixture was made: the same again on the
    // body's own object means the same corners in the body frame.
    Transform::Linear builtLinear_{};
    uint32_t checkedVersion_ = 0;
    const Transform* ownTransform_ = nullptr;
    // The carrying body when it sits on this collider's own object (alive while the fixture is).
    Rigidbody2D* carrier_ = nullptr;
    // What the fixture was last given.
    bool appliedTrigger_ = false;
    float appliedFriction_ = 0, appliedBounciness_ = 0;
};

}  // namespace wf
