#pragma once
// Moves a thorn back and forth between where it starts and endPos.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class MoveBetweenPoints : public Component {
public:
    Vec3 endPos{};
    float speed = 5;
    bool isMoving = false;
    Vec3 startPos{};
    Vec3 targetPosition{};
    bool movingToEnd = true;

    void SetMoving(bool moving) { isMoving = moving; }

    void Start() override;
    void Update() override;
};

}  // namespace wf
