#pragma once
// The presentation child of a puzzle piece: its animators, effects, necklace, shield and the
// point where a caught piece is held.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "puzzle/objects/EmotionEffectControl.h"
#include "puzzle/objects/MyObjectState.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class Animator;
class FightEffectControl;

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

    // The animation name last asked for, played or not (a piece may have no animator).
    std::string lastAnimation;

    // Rebinds the body animator and plays the state's animation; nothing for states without one.
    void SetAnimWithState(MyObjectState state);
    // Plays a named state on the body animator (exit performances use names of their own).
    void PlayAnim(const std::string& name);
    // "Hang1" or "Hang2" with equal chance, while active and with an animator.
    void PlayRandomAnimHanging();
    void SetActiveBody(bool isActive);
    // Shows the fight picture against _name and hides every other one.
    void PlayFightEffect(bool isActive, SpecificName _name);
    void PlayEmotionEffect(EffectType effectType);
    void EnableNeckless(bool enable);
    void EnableRopeAround(bool enable);
    // Shows the necklace and fades it in over 0.5 s, then calls onComplete; nothing without one.
    void PlayAnimNeckless(std::function<void()> onComplete);
    // Shows or hides the shield; shown, it plays "Shield_On" after 0.5 s and "Idle" 0.5 s later.
    void SetActiveShield(bool isActive);
    void ActiveCageCatch(bool isActive);
    void PlayReviveEffect();
    // The point a caught piece hangs from: RootCatch, or this renderer when it has none.
    Transform* GetRootCatch() const;

    Animator* bodyAnimator() const;

private:
    Routine ShieldOn();
};

}  // namespace wf
