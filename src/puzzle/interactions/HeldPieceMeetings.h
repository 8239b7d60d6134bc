#pragma once
// Box2D reports nothing between two kinematic bodies, triggers included. The bat, the parrot,
// the spider, the web and the thorn are kinematic triggers, and a piece they catch is made
// kinematic too, so the parrot flying to a cat that a bat or a thorn holds would never touch it.
// A kinematic catcher therefore looks for the caught pieces of its map itself, once per physics
// step, and delivers each meeting that begins to both parties, as the engine delivers trigger
// contacts. Every other meeting is still Box2D's.

namespace wf {

class MyObjectBehaviour;
class BoxCollider2D;

class HeldPieceMeetings {
public:
    // Called from the catcher's FixedUpdate; does nothing unless it is a kinematic trigger.
    static void Step(MyObjectBehaviour& catcher);
    // Whether two boxes overlap, as they stand now (rotation, scale and flips included).
    [[nodiscard]] static bool Overlap(const BoxCollider2D& a, const BoxCollider2D& b);
};

}  // namespace wf
