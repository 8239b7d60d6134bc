#pragma once
// A screen-edge piece, placed on its axis at DefaultPosition + Offset when it starts.

#include "engine/core/Component.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace wf {

class Border : public Component {
public:
    float Offset = 0;
    float DefaultPosition = 0;
    Bounds MyBounds{};
    Handle<SpriteRenderer> MySprite;  // its own sprite when the template names none
    bool IsVertical = false;

    void Start() override;
};

}  // namespace wf
