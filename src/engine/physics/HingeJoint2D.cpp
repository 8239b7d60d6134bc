/*
 * Builds the Box2D revolute joint from the settings and reads its angle back in degrees.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {

b2Joint* HingeJoint2D::Create(b2World& world, Rigidbody2D& own, b2Body* other, Rigidbody2D* otherBody) {
    Vec2 connected = connectedAnchor;
    auto [w, wc] = ResolveAnchors(own, otherBody, anchor, connected, autoConfigureConnectedAnchor);
    if (autoConfigureConnectedAnchor) connectedAnchor = connected;
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = own.body();
    def.localAnchorA = other->GetLocalPoint({wc.x, wc.y});
    def.localAnchorB = own.body()->GetLocalPoint({w.x, w.y});
    // Makes the pose at creation angle 0: with the connected body at 30 degrees and this one at
    // 50, the reference is 20. A remade joint counts from its new pose.
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.enableLimit = useLimits;
    // Limits given in either order work: 90 and -45 become -45 to 90.
    def.lowerAngle = std::min(lowerAngle, upperAngle) * kDeg2Rad;
    def.upperAngle = std::max(lowerAngle, upperAngle) * kDeg2Rad;
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

}  // namespace wf
