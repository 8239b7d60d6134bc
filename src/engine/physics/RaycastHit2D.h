#pragma once
// One hit of Physics2D::Raycast. Pointers are valid until the end of the frame.

#include "engine/core/Math.h"

namespace wf {

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;  // from the ray's origin
    float fraction = 0;  // of the ray's length

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace wf
