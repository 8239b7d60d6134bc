#pragma once
// What happens when a puzzle piece touches something solid: a floor, a cage, a dead area, an
// obstacle or water. The first matching tag of the other party decides.

namespace wf {

class MyObjectBehaviour;
struct Collision2D;

class ContactRules {
public:
    // The solid-contact rule of self; other may be null (an absent party is ignored).
    static void OnSolidContact(MyObjectBehaviour& self, const Collision2D* other);

    // Calls RopeParent::OnCuted on every rope still attached, so its distance joints let go.
    static void ReleaseRopes(MyObjectBehaviour& self);
    static void StopBody(MyObjectBehaviour& self);
    // Landing sounds pick one of three splashes.
    static void PlaySplash(int n);

private:
    static void Ground(MyObjectBehaviour& self);
    static void Cage(MyObjectBehaviour& self, const Collision2D& other);
    static void DeadArea(MyObjectBehaviour& self);
    static void Obstacle(MyObjectBehaviour& self);
    static void Water(MyObjectBehaviour& self, const Collision2D& other);
};

}  // namespace wf
