/*
 * Keeps a Box2D joint in step with the component's settings. OnEnable enrols the component with
 * the world, whose Sync calls reach Remake; that drops the old joint, has the derived Create build
 * a new one, then stores what it was built from. joint_ is null whenever nothing is in place, and
 * disabling, losing a body and breaking each clear it. broken_ is final: once set, neither
 * OnEnable nor Sync brings the joint back.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {

Joint2D::WorldAnchors Joint2D::ResolveAnchors(Rigidbody2D& own, Rigidbody2D* otherBody, Vec2 anchor,
                                              Vec2& connectedAnchor, bool autoConfigure) {
    Vec3 w = own.transform().TransformPoint({anchor.x, anchor.y, 0});
    // With the connected body unturned and unscaled at {1, 2}, an anchor at world {3, 2} gives
    // connectedAnchor {2, 0}.
    if (autoConfigure) connectedAnchor = otherBody ? otherBody->transform().InverseTransformPoint(w).xy() : w.xy();
    Vec3 wc = otherBody ? otherBody->transform().TransformPoint({connectedAnchor.x, connectedAnchor.y, 0})
                        : Vec3{connectedAnchor.x, connectedAnchor.y, 0};
    return {w, wc};
}

Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    // Made at the next step, once every body of a freshly built tree exists.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && !broken_) world->Add(this);
}

void Joint2D::OnDisable() {
    // Comes before Remove, as DestroyJoint hands the joint to Box2D only while worldIndex is not
    // negative.
    DestroyJoint();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

void Joint2D::OnDestroy() {
    OnDisable();
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && worldIndex >= 0)
        world->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::OnJointLost() {
    joint_ = nullptr;
    // The connected body is gone: the joint holds nothing until it is given another body.
    if (appliedConnected_) connectedLost_ = true;
}

void Joint2D::Remake(PhysicsWorld& world) {
    Rigidbody2D* other = connectedBody.Get();
    Rigidbody2D* own = attachedRigidbody();
    // A joint connected to its own body is made to the world instead.
    if (other == own) other = nullptr;
    // A missing body is no failure: joint_ stays null, so the next Sync tries again.
    if (!own || !own->body() || (other && !other->body())) {
        DestroyJoint();
        return;
    }
    if (connectedLost_) {
        if (!other) return;
        connectedLost_ = false;
    }
    if (joint_ && other == appliedConnected_ && !SettingsEdited()) return;
    DestroyJoint();
    b2Body* otherBody = other ? other->body() : world.groundBody();
    joint_ = Create(world.world(), *own, otherBody, other);
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    appliedConnected_ = other;
    // Creating may have worked out anchors or a distance: read the settings back.
    KeepSettings();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_ || !PhysicsWorld::Current()) return {};
    b2Vec2 f = joint_->GetReactionForce(PhysicsWorld::Current()->invDt());
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !PhysicsWorld::Current()) return 0;
    return joint_->GetReactionTorque(PhysicsWorld::Current()->invDt());
}

bool Joint2D::ExceedsBreakForce(float invDt) const {
    // With an infinite limit, the default, the joint cannot break, so the force is not asked for.
    if (!joint_ || broken_ || !std::isfinite(breakForce)) return false;
    return joint_->GetReactionForce(invDt).Length() > breakForce;
}

void Joint2D::Break() {
    if (broken_ || !joint_) return;
    broken_ = true;
    DestroyJoint();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
    GameObject& go = gameObject();
    auto& comps = go.components();
    // The count is taken first, so components appended by a handler are not called; the second
    // test covers a list that shrank.
    const size_t n = comps.size();
    for (size_t k = 0; k < n && k < comps.size(); ++k) {
        if (!Alive() || !go.Alive()) return;
        Component* c = comps[k].get();
        if (c->Alive() && c->awoken()) c->OnJointBreak2D(*this);
    }
    // A broken joint is gone for good, as with the engines we mimic.
    if (Alive()) Destroy(this);
}

}  // namespace wf
