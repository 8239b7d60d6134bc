#pragma once
// The picture of a rope link.

#include "engine/core/Component.h"

namespace wf {

class SpriteRenderer;

class RopeRenderer : public Component {
public:
    Handle<SpriteRenderer> Sprite;
};

}  // namespace wf
