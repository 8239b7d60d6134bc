/*
 * Static front to the current PhysicsWorld, which does the work. Without a world, raycasts find
 * nothing, no pair counts as ignored and IgnoreCollision has no effect.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace wf {

Transform* RaycastHit2D::transform() const {
    // An empty hit has no collider and gives null.
    return collider ? &collider->transform() : nullptr;
}
GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* results, int capacity,
                       int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Raycast(origin, direction, distance, results, capacity, layerMask) : 0;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    // Room for one result keeps just the nearest; without a world, hit goes back as constructed.
    Raycast(origin, direction, distance, &hit, 1, layerMask);
    return hit;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetIgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Pairs are looked up by instance id; a null collider gives false before either id is read.
    return world && a && b && world->IsIgnored(a->InstanceId(), b->InstanceId());
}

}  // namespace wf
