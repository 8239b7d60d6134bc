#pragma once
// Breaks a rope at one of its links: the link goes at once, and the two pieces left on either
// side fade away link by link, outward from the break, before they are switched off.

namespace wf {

class GameObject;
class RopeParent;

class RopeBreak {
public:
    // Seconds each link takes to fade.
    static constexpr float LinkFadeSeconds = 0.1f;

    // Breaks rope at link. A link that is not among the rope's descendants breaks it at the
    // first one, so the rest of the rope fades as one piece.
    static void BreakAt(RopeParent& rope, const GameObject& link);
};

}  // namespace wf
