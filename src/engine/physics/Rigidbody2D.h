#pragma once
// A 2D rigid body. The Box2D body is made when the object first becomes active, from the
// transform's world pose, and is switched off while the object is inactive or not simulated.
// Colliders on this object and on children without a nearer body are its fixtures.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;

namespace wf {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, RigidbodyType2D> values[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
};

class Collider2D;

class Rigidbody2D : public Component, private Transform::Watcher {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    float mass() const { return mass_; }
    void SetMass(float mass);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float drag() const { return linearDrag_; }  // the older name of linearDrag
    void SetDrag(float drag) { SetLinearDrag(drag); }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Off: the body takes no part in the simulation (no contacts, no joints, no ray hits).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World units per second; the value set before the body exists is used when it is made.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // A force in newtons at the centre of mass, for the next step.
    void AddForce(Vec2 force);
    // Moves the body to a world position during the next step (a kinematic body sweeps there,
    // touching what lies on its way; other kinds are placed there).
    void MovePosition(Vec2 position);

    Vec2 position() const;
    float rotation() const;  // degrees
    bool IsAwake() const;
    void WakeUp();

    // Engine side.
    b2Body* body() const { return body_; }
    // Makes the Box2D body now if the object is active; fixtures of colliders are then added.
    b2Body* EnsureBody();
    // Reapplies mass, drag and rotation settings after fixtures changed.
    void RefreshMass();
    // The transform version the body was last synced with.
    uint32_t syncedVersion = 0;
    bool hasPendingMove = false;
    Vec2 pendingMove{};
    Vec2 velocityBeforeMove{};
    int worldIndex = -1;          // slot in PhysicsWorld's body list
    bool pushedThisStep = false;  // the transform was pushed into the body before this step
    bool touched = false;         // on the world's list of bodies to look at before the next step
    // Colliders on this body's own object whose fixtures it carries, in no order.
    std::vector<Collider2D*> carried;
    // Places the body where the transform is; and the transform where the body is.
    void PushPose();
    void PullPose();
    // The body frame of a transform: its world position and the angle (radians) its body takes;
    // a transform facing the other way turns its body the other way round.
    static void FrameOf(const Transform& t, Vec2& position, float& radians);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend void RegisterPhysicsTypes();
    friend class PhysicsWorld;
    // Code or a parent moved the transform: the world looks at this body before the next step.
    void OnTransformMoved() override;
    void DestroyBody();
    void ApplySettings();
    void ReattachColliders();

    b2Body* body_ = nullptr;
    bool massDeferred_ = false;  // colliders are being attached to a new body
    // The body's pose when it and the transform were last brought together.
    Vec2 syncedPosition_{};
    float syncedAngle_ = 0;
    Transform* ownTransform_ = nullptr;  // set with the body
    bool flipped_ = false;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vec2 initialVelocity_{};
    float initialAngularVelocity_ = 0;
};

}  // namespace wf
