#pragma once
// The presentation child of a puzzle piece: its animators, effects, necklace, shield and the
// point where a caught piece is held.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace wf {

class Animator;
class SpriteRenderer;
class ParticleSystem;
class FightEffectControl;
class EmotionEffectControl;

class MyObjectRenderer : public Component {
public:
    Handle<GameObject> MyAnim;      // object carrying the body animator
    Handle<GameObject> CageAnim;    // object carrying the cage picture's animator
    Handle<GameObject> MyNeckless;  // the necklace sprite
    Handle<GameObject> RopeAround;  // rope wound about the body while hanging
    Handle<Transform> RootCatch;    // where a caught piece is attached
    Handle<GameObject> ReviveEffect;
    std::vector<Handle<FightEffectControl>> ListEffect;
    std::vector<Handle<EmotionEffectControl>> listEmotionEffect;
    Handle<GameObject> Shield;

    // The point a caught piece hangs from: RootCatch, or this renderer when it has none.
    Transform* GetRootCatch() const;
};

}  // namespace wf
