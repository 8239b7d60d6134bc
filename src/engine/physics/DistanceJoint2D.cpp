/*
 * Builds the Box2D distance joint between the two resolved anchors, writing worked-out values back
 * to the settings for KeepSettings to store.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {

b2Joint* DistanceJoint2D::Create(b2World& world, Rigidbody2D& own, b2Body* other, Rigidbody2D* otherBody) {
    Vec2 connected = connectedAnchor;
    auto [w, wc] = ResolveAnchors(own, otherBody, anchor, connected, autoConfigureConnectedAnchor);
    if (autoConfigureConnectedAnchor) connectedAnchor = connected;
    if (autoConfigureDistance) distance = Vec2::Distance(w.xy(), wc.xy());
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = own.body();
    def.localAnchorA = other->GetLocalPoint({wc.x, wc.y});
    def.localAnchorB = own.body()->GetLocalPoint({w.x, w.y});
    // Anchors at the same point would give length 0, so the slop is the least used.
    def.length = std::max(distance.value(), b2_linearSlop);
    // A minimum of 0 lets the anchors come closer; equal limits hold them at length.
    def.minLength = maxDistanceOnly ? 0.0f : def.length;
    def.maxLength = def.length;
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

}  // namespace wf
