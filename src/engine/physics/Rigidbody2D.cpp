/*
 * Keeps a Box2D body and a transform in step, in both directions. EnsureBody builds the body from
 * the stored settings; before a step PushPose copies a transform moved by code into the body, and
 * after it PullPose writes the body's motion back. The synced version, position and angle record
 * the last agreed state and show which side has changed. Setters store their value first and pass
 * it on only if a body exists, so settings made earlier are not lost. Angles are degrees outside
 * and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace wf {
namespace {
// Any value other than Kinematic or Static becomes dynamic.
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // A body still registered must not be told of moves once it is gone.
    if (worldIndex >= 0) transform().RemoveWatcher(this);
    // Carried colliders point back at this body, so the link is cut before the memory goes.
    for (Collider2D* c : carried) c->carrier_ = nullptr;
}

// BodyMoved also counts the move; PhysicsWorld::SyncBack uses that count to see whether writing
// one body back has shifted others nested under it.
void Rigidbody2D::OnTransformMoved() {
    if (worldIndex >= 0) PhysicsWorld::Current()->BodyMoved(this);
}

// A flipped transform turns the opposite way in Box2D: 90 degrees becomes about -1.57 radians.
// PullPose negates the angle again on the way back.
void Rigidbody2D::FrameOf(const Transform& t, Vec2& position, float& radians) {
    position = t.position().xy();
    float deg = t.rotationZ();
    radians = (t.flipped() ? -deg : deg) * kDeg2Rad;
}

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::OnEnable() {
    if (!EnsureBody()) return;
    // The transform may have moved while the body was off, since PushTransforms skips disabled
    // bodies. The pose goes in before the body is enabled, so that it does not reappear at its old
    // place.
    PushPose();
    body_->SetEnabled(simulated_);
    if (worldIndex >= 0) PhysicsWorld::Current()->BodiesChanged();
}

void Rigidbody2D::OnDisable() {
    if (!body_ || !PhysicsWorld::Current()) return;
    // What hung from or rested on this body must notice that it is gone.
    for (b2JointEdge* j = body_->GetJointList(); j; j = j->next) j->other->SetAwake(true);
    for (b2ContactEdge* c = body_->GetContactList(); c; c = c->next) c->other->SetAwake(true);
    // Disabling destroys the body's contacts, so the neighbours have to be woken first, while the
    // lists can still be walked.
    body_->SetEnabled(false);
    if (worldIndex >= 0) PhysicsWorld::Current()->BodiesChanged();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

// Returns the existing body, or makes one if there is a world and the object is active; otherwise
// returns null. Repeated calls are harmless, which lets both Awake and OnEnable rely on it.
b2Body* Rigidbody2D::EnsureBody() {
    if (body_) return body_;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !Alive() || !gameObject().activeInHierarchy()) return nullptr;
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    Vec2 p;
    float a;
    FrameOf(transform(), p, a);
    def.position = {p.x, p.y};
    def.angle = a;
    def.linearVelocity = {initialVelocity_.x, initialVelocity_.y};
    def.angularVelocity = initialAngularVelocity_ * kDeg2Rad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = simulated_ && enabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world->world().CreateBody(&def);
    ownTransform_ = &transform();
    flipped_ = transform().flipped();
    syncedVersion = transform().version();
    syncedPosition_ = p;
    syncedAngle_ = a;
    // Add sets worldIndex, which OnTransformMoved checks before it reports to the world. The
    // synced values are already recorded, so the new body needs no push.
    world->Add(this);
    transform().AddWatcher(this);
    ReattachColliders();
    RefreshMass();
    return body_;
}

void Rigidbody2D::ReattachColliders() {
    // Colliders that stood on their own (or on a body further up) now belong to this body. The
    // mass is worked out once they all are (the body is new: nothing moves it meanwhile).
    massDeferred_ = true;
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        // A collider under a nested Rigidbody2D finds that one first and stays with it.
        if (!c->isActiveAndEnabled() || c->gameObject().GetComponentInParent<Rigidbody2D>() != this) continue;
        c->Detach();
        c->Attach();
    }
    massDeferred_ = false;
}

void Rigidbody2D::DestroyBody() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!body_) return;
    // A destroyed world has set worldIndex to -1 and freed its bodies, so then only the pointer is
    // dropped.
    if (world && worldIndex >= 0) {
        transform().RemoveWatcher(this);
        world->Remove(this);
        // Fixtures and joints go with the body; the destruction listener tells their components.
        world->world().DestroyBody(body_);
    }
    body_ = nullptr;
}

// Recomputes mass from the current fixtures, then scales it to the authored value. Fixtures
// weighing 2 with an authored mass of 10 have their inertia multiplied by 5, and the centre stays
// where the fixtures put it.
void Rigidbody2D::RefreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody || massDeferred_) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Zero or negative mass is replaced by a tiny positive one, so the body stays movable by
    // forces.
    const float m = mass_ > 0 ? mass_ : 1e-4f;
    if (md.mass > 0) {
        // Fixtures carry density 1; the authored mass scales the inertia along with it.
        md.I *= m / md.mass;
        md.mass = m;
    } else {
        md.mass = m;
        md.center = {0, 0};
        md.I = m / 6.0f;  // a unit square of that mass
    }
    body_->SetMassData(&md);
}

void Rigidbody2D::PushPose() {
    if (!body_) return;
    Vec2 p;
    float a;
    FrameOf(transform(), p, a);
    body_->SetTransform({p.x, p.y}, a);
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    // Facing changes only by code, which always brings the transform back here first.
    flipped_ = transform().flipped();
    syncedVersion = transform().version();
    // The pose is read back from Box2D because PullPose compares it exactly.
    syncedPosition_ = {body_->GetPosition().x, body_->GetPosition().y};
    syncedAngle_ = body_->GetAngle();
}

// Needs an existing body; SyncBack calls it only for bodies in its moving list.
void Rigidbody2D::PullPose() {
    const b2Vec2& p = body_->GetPosition();
    const float angle = body_->GetAngle();
    // An awake body that stayed put (a kinematic one at rest, say) leaves its transform as it is.
    if (p.x == syncedPosition_.x && p.y == syncedPosition_.y && angle == syncedAngle_ &&
        ownTransform_->version() == syncedVersion)
        return;
    syncedPosition_ = {p.x, p.y};
    syncedAngle_ = angle;
    float deg = angle * kRad2Deg;
    ownTransform_->SetWorldPose({p.x, p.y}, flipped_ ? -deg : deg, this, &syncedVersion);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        // Box2D recalculates mass from the fixtures when the type changes, so the authored mass is
        // applied again.
        RefreshMass();
        if (worldIndex >= 0) PhysicsWorld::Current()->BodiesChanged();
    }
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    RefreshMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body would not feel the new gravity until something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation also resets the mass data, which would lose the authored mass.
        RefreshMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // While the component is disabled the flag is only stored; OnEnable applies it.
    if (body_ && isActiveAndEnabled()) {
        body_->SetEnabled(simulated);
        if (worldIndex >= 0) PhysicsWorld::Current()->BodiesChanged();
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return initialVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    initialVelocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
    // A kinematic sweep in progress keeps the new velocity once it ends.
    velocityBeforeMove = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    initialAngularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Without a body the force is dropped, not kept for later.
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

// Only records the target, so the last call before a step wins. PushTransforms gives a kinematic
// body the speed to arrive in one step: 1 unit in 0.02 s needs 50 units per second. Other types
// are placed there directly.
void Rigidbody2D::MovePosition(Vec2 position) {
    pendingMove = position;
    hasPendingMove = true;
    if (worldIndex >= 0) PhysicsWorld::Current()->Touch(this);
}

// Reads the body, which lags behind a transform moved by code until the next push.
Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotationZ();
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace wf
