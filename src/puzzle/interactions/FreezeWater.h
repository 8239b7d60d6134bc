#pragma once
// A pool that ice can freeze: the frozen picture and the liquid one (with its water collider).

#include "engine/core/Component.h"

namespace wf {

class FreezeWater : public Component {
public:
    Handle<GameObject> Frozen;  // shown once the pool is frozen
    Handle<GameObject> Water;   // the liquid; hidden once the pool is frozen

    // Freezes the pool: nothing drowns in it any more.
    void Init();
};

}  // namespace wf
