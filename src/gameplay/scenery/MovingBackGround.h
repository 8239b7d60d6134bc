#pragma once
// An endlessly scrolling background piece: it drifts along Direction and, once it has left past
// the far marker, comes back in behind the near one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace wf {

class MovingBackGround : public Component {
public:
    Handle<Transform> Left, Right;  // markers; their x bounds the scroll
    Vec2 Size{0, 0};                // only the width is used
    float Speed = 1;
    Vec2 Direction{1, 0};
    Vec3 curPos{};  // world position being scrolled

    // curPos starts where the piece is once it has been placed on its map.
    void Start() override;
    void Update() override;
    // One scroll step of dt seconds (what Update does with the frame time).
    void Step(float dt);
};

}  // namespace wf
