#pragma once
// The swipe trail's dots, kept for reuse: the trail is redrawn every frame of a swipe, so dots are
// handed out and taken back instead of being made and destroyed each time. Dots are never destroyed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

class DottedPool : public Component {
public:
    // Template of one dot.
    TemplateRef PreFabs;
    // The dot made last.
    Handle<GameObject> tempGo;
    // Free dots, oldest first.
    std::vector<Handle<GameObject>> lisPRefabs;

    // A free dot (hidden, still under the pool), making one when none is left; nullptr when the
    // template cannot be built.
    GameObject* GetDot();
    // Hides the dot and keeps it under the pool at scale 0 for the next swipe.
    void ReturnDot(GameObject* dot);
    // Dots this pool has made so far.
    int CreatedCount() const { return created_; }

private:
    int created_ = 0;
};

}  // namespace wf
