#pragma once
// Base of 2D joints between this object's Rigidbody2D and connectedBody (none: the world).
// Fields may be changed at any time; the Box2D joint is remade at the next physics step. The
// joint works while the component is enabled on an active object. When the reaction force
// exceeds breakForce the joint breaks: OnJointBreak2D goes to the components of this object and
// the component is destroyed.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSetting.h"

class b2Joint;
class b2Body;
class b2World;

namespace wf {

class Rigidbody2D;
class PhysicsWorld;

class Joint2D : public Component {
  public:
    ~Joint2D() override;

    PhysicsSetting<Handle<Rigidbody2D>> connectedBody;
    PhysicsSetting<bool> enableCollision = false;
    PhysicsSetting<float> breakForce = std::numeric_limits<float>::infinity();

    // Force (newtons) and torque the joint applied in the last step; zero while not working.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    // The body carrying this joint (on the same object), or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    // True while a Box2D joint is in place.
    bool IsWorking() const { return joint_ != nullptr; }

    // Engine side.
    b2Joint* joint() const { return joint_; }
    // Makes or remakes the Box2D joint when needed; called by the world before each step.
    void Sync(PhysicsWorld& world, bool settingsWritten) {
        // A joint in place still has both its bodies (Box2D takes a joint down with either body
        // and tells us), so only an edit of the connected body or of a setting calls for a new one.
        if (broken_ || (joint_ && (!settingsWritten || (connectedBody.Get() == appliedConnected_ && !SettingsEdited()))))
            return;
        Remake(world);
    }
    // Box2D destroyed the joint along with one of its bodies.
    void OnJointLost();
    // Tests the break force after a step; true when it broke.
    bool ExceedsBreakForce(float invDt) const;
    void Break();
    int worldIndex = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Whether a setting that shapes the Box2D joint differs from those it was made with; runs
    // for every joint at every step, so it only compares.
    virtual bool SettingsEdited() const = 0;
    // Remembers the settings the joint was just made with (Create may have worked some out).
    virtual void KeepSettings() = 0;
    // Makes the Box2D joint; own and other are the bodies, otherT the connected transform or null.
    virtual b2Joint* Create(b2World& world, Rigidbody2D& own, b2Body* other, Rigidbody2D* otherBody) = 0;
    void DestroyJoint();
    // World points of this body's anchor and of the connected anchor (on otherBody, or in the
    // world when none); with autoConfigure the connected anchor is first set to meet the anchor.
    struct WorldAnchors {
        Vec3 own, connected;
    };
    static WorldAnchors ResolveAnchors(Rigidbody2D& own, Rigidbody2D* otherBody, Vec2 anchor, Vec2& connectedAnchor,
                                       bool autoConfigure);

  private:
    void Remake(PhysicsWorld& world);

    b2Joint* joint_ = nullptr;
    Rigidbody2D* appliedConnected_ = nullptr;
    bool connectedLost_ = false;
    bool broken_ = false;
};

}  // namespace wf
