#pragma once
// What OnCollisionEnter2D receives: seen from the receiving party, "collider" is the other one.

#include "engine/core/Math.h"

namespace wf {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other party's collider
    Collider2D* otherCollider = nullptr;  // the receiving party's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other party's body, or nullptr when static
    GameObject* gameObject = nullptr;     // the other party's object
    Vec2 point{};                         // world contact point (the first of the manifold)
    Vec2 normal{};                        // unit normal pointing from the other party to the receiver
    Vec2 relativeVelocity{};              // the other party's velocity minus the receiver's, at first touch
    int contactCount = 0;                 // manifold points (1 or 2)
};

}  // namespace wf
