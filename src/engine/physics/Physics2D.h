#pragma once
// Queries and settings of the 2D physics world.

#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace wf {

class Collider2D;

class Physics2D {
  public:
    // Applied at the next step.
    static inline Vec2 gravity{0.0f, -9.81f};
    // Every layer but "Ignore Raycast" (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    // A ray that starts inside a collider hits it at distance 0.
    static inline bool queriesStartInColliders = true;

    // Fills results with the colliders crossed by the ray, nearest first, at most capacity of
    // them; returns how many. Triggers are hit too. Nothing is allocated per call.
    static int Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* results, int capacity,
                       int layerMask = DefaultRaycastLayers);
    // The nearest hit, or an empty one.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);
    // Stops (or restores) contacts between two colliders; touching pairs separate at the next step.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
};

}  // namespace wf
