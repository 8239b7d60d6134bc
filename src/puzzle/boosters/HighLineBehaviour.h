#pragma once
// One highlight marker of the cage booster: grows over its target and keeps to it while the
// target falls or walks.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class GameObject;

class HighLineBehaviour : public Component {
public:
    float FollowSpeed = 0;  // authored; the marker jumps instead
    bool isInited = false;
    Handle<GameObject> tarGet;
    Vec3 endScale{2.5f, 2.5f, 0};

    // Follows target from scale 0 up to endScale in 0.5 s (out-back).
    void Init(GameObject* target);
    // Back to the pool: scale 0, no target, inactive.
    void Release();

    void Update() override;
};

}  // namespace wf
