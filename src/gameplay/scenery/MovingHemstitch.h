#pragma once
// A decoration moving to and fro in its parent's frame, turning round at minX and maxX. Both
// coordinates are bounded by the same two values.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class MovingHemstitch : public Component {
public:
    float minX = -1, maxX = 1;
    float speed = 1;
    Vec2 direction{1, 0};
    bool isMoving = true;
    bool isButtonDown = false;  // kept for the templates; nothing reads it
    Vec3 curPos{};  // local position
    Vec3 curDir{};

    void Start() override;
    void Update() override;
    // One step of dt seconds (what Update does with the frame time while moving).
    void Step(float dt);
    void Stop() { isMoving = false; }
};

}  // namespace wf
