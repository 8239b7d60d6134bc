#pragma once
// A blade piece that cuts the metal chains it touches (chains cannot be swiped). After a hit it
// rests until `delay` seconds of frame time have gathered; that time is never given back, so
// once it has gathered, later hits are ignored for one frame only.

#include "engine/core/Component.h"

namespace wf {

class BoxCollider2D;
class GameObject;

class MetalRopeCuter : public Component {
public:
    Handle<BoxCollider2D> BoxCollider;
    Handle<GameObject> EffectSlash;  // the slash effect shown on a cut
    int turn = 1;                    // how many times the cutting steps repeat per contact
    bool isHit = false;
    bool canPlayEffect = true;
    float delay = 1.0f;  // seconds before the blade is armed again
    float delayTimer = 0;

    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    // Chain links are triggers, so the blade meets them as trigger contacts as well.
    void OnTriggerEnter2D(Collider2D& other) override;

    // The cutting steps for one contact with other; ignored while resting after a hit.
    void CutOnContact(GameObject* other);
};

}  // namespace wf
