#pragma once
// Box2D reports nothing between two kinematic bodies, triggers included. The bat, the parrot,
// the spider, the web and the thorn are kinematic triggers, and a piece they catch is made
// kinematic too, so the parrot flying to a cat that a bat or a thorn holds would never touch it.
// A kinematic catcher therefore looks for the caught pieces of its map itself, once per physics
// step, and delivers each meeting that begins to both parties, as the engine delivers trigger
// contacts. Every other meeting is still Box2D's.

#include <cstdint>

#include "engine/core/Math.h"

namespace wf {

class MyObjectBehaviour;
class BoxCollider2D;

class HeldPieceMeetings {
  public:
    // The world corners of a piece's box, kept until its transform, size or offset changes: a
    // piece held still is tested against every catcher at every step.
    class Corners {
      public:
        const Vec2* Of(const BoxCollider2D& box);

      private:
        const BoxCollider2D* box_ = nullptr;
        uint32_t version_ = 0;
        Vec2 size_{}, offset_{};
        Vec2 corners_[4];
    };

    // Called from the catcher's FixedUpdate; does nothing unless it is a kinematic trigger.
    static void Step(MyObjectBehaviour& catcher);
};

}  // namespace wf
