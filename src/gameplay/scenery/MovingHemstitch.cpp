/*
 * Start copies the placed position and direction; each Step then works from curPos alone, so
 * outside position changes are overwritten.
 */
#include "gameplay/scenery/MovingHemstitch.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace wf {

void MovingHemstitch::Start() {
    curDir = Vec3{direction};
    curPos = transform().localPosition();
}

void MovingHemstitch::Update() {
    if (isMoving) Step(Time::deltaTime());
}

void MovingHemstitch::Step(float dt) {
    Vec3 p = curPos + curDir * (speed * dt);
    // Either coordinate reaching a bound reverses both components.
    if (p.x >= maxX || p.y >= maxX || p.x <= minX || p.y <= minX) curDir = -curDir;
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minX, maxX);
    curPos = p;
    transform().SetLocalPosition(curPos);
}

}  // namespace wf
