#pragma once
// Base of the map pieces that react when something lands on or in them (cages, bars, breakables).

#include "engine/core/Component.h"

namespace wf {

class Animator;

class ObstacleController : public Component {
public:
    Handle<Animator> Anim;  // the piece's own animator ("Close", "Break")
    bool canDoAnim = true;

    // Called by a piece that lands on this one.
    virtual void DoAction() { DoMyACtion(); }
    // What this kind of obstacle does when hit; nothing for the base.
    virtual void DoMyACtion() {}
};

}  // namespace wf
