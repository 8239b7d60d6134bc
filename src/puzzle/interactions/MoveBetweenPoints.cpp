/*
 * Shuttles the object between its starting position and endPos, swapping the target on arrival.
 */
#include "puzzle/interactions/MoveBetweenPoints.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace wf {

void MoveBetweenPoints::Start() {
    startPos = transform().position();
    targetPosition = endPos;
}

void MoveBetweenPoints::Update() {
    // A zero endPos counts as no path, so the object stays where it is.
    if (!isMoving || endPos == Vec3{}) return;
    Vec3 p = Vec3::MoveTowards(transform().position(), targetPosition, speed * Time::deltaTime());
    transform().SetPosition(p);
    if (Vec3::Distance(p, targetPosition) < 0.01f) {
        targetPosition = movingToEnd ? startPos : endPos;
        movingToEnd = !movingToEnd;
    }
}

}  // namespace wf
