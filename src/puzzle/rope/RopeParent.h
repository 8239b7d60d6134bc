#pragma once
// The root of a rope: whether it has been cut, and its Rope settings (ends and chain).

#include "engine/core/Component.h"

namespace wf {

class Rope;

class RopeParent : public Component {
public:
    bool IsCuted = false;
    Handle<Rope> MyRope;
    bool IsMainRope = false;
    bool IsAddDrain = false;
    bool isShowingHint = false;

    // Tells the rope manager on the parent object that this rope no longer holds anything.
    void OnCuted();
};

}  // namespace wf
