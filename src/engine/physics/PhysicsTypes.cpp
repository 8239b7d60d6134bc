/*
 * Fills the global type registry with four 2D physics components, pairing each type's string name
 * with a table from field names to member pointers. The Rigidbody2D entries point at the stored
 * members and not at setters such as SetMass. A value stored through them therefore does not reach
 * an existing Box2D body by itself; EnsureBody reads them when it creates one.
 */
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {

void RegisterPhysicsTypes() {
    auto& types = TypeRegistry::Global();
    // Both linearDrag and drag lead to the same member, so either name sets it. The velocity names
    // lead to the initial values, which are what a new body starts with, not the speed of a moving
    // one.
    types.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("linearDrag", &Rigidbody2D::linearDrag_)
        .Field("drag", &Rigidbody2D::linearDrag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("velocity", &Rigidbody2D::initialVelocity_)
        .Field("angularVelocity", &Rigidbody2D::initialAngularVelocity_);
    // No mass or density is listed here, because Rigidbody2D::RefreshMass scales the fixtures'
    // total to the body's own mass.
    types.Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field("isTrigger", &BoxCollider2D::isTrigger)
        .Field("friction", &BoxCollider2D::friction)
        .Field("bounciness", &BoxCollider2D::bounciness);
    // An infinite breakForce means unbreakable: PhysicsWorld::BreakJoints tests only joints whose
    // value is finite.
    types.Register<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor)
        .Field("connectedAnchor", &HingeJoint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor)
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Field("breakForce", &HingeJoint2D::breakForce)
        .Field("enableCollision", &HingeJoint2D::enableCollision);
    types.Register<DistanceJoint2D>("DistanceJoint2D")
        .Field("connectedBody", &DistanceJoint2D::connectedBody)
        .Field("anchor", &DistanceJoint2D::anchor)
        .Field("connectedAnchor", &DistanceJoint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &DistanceJoint2D::autoConfigureConnectedAnchor)
        .Field("distance", &DistanceJoint2D::distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly)
        .Field("breakForce", &DistanceJoint2D::breakForce)
        .Field("enableCollision", &DistanceJoint2D::enableCollision);
}

}  // namespace wf
