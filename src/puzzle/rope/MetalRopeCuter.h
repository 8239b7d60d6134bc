#pragma once
// A blade piece that cuts the metal chains it touches (chains cannot be swiped).

#include "engine/core/Component.h"

namespace wf {

class BoxCollider2D;

class MetalRopeCuter : public Component {
public:
    Handle<BoxCollider2D> BoxCollider;
    Handle<GameObject> EffectSlash;  // the slash effect shown on a cut
    int turn = 1;                    // how many times the cutting steps repeat per contact
    bool isHit = false;
    bool canPlayEffect = true;
    float delay = 1.0f;  // seconds before the blade is armed again
    float delayTimer = 0;
};

}  // namespace wf
