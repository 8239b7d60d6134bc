/*
 * Turns a piece's state changes and events into pictures: body animation, effect objects,
 * necklace, shield and cage. A state goes through SetAnimWithState, which looks up its animator
 * name and hands it to PlayAnim, so a body animation asked for here ends up in lastAnimation. The
 * parts are held by handles and looked up at each use, and a call whose part is not set does
 * nothing. The necklace fade and the shield sequence run on over time, so they look their target
 * up again instead of keeping a raw pointer.
 */
#include "puzzle/objects/MyObjectRenderer.h"

#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "puzzle/objects/FightEffectControl.h"

namespace wf {
namespace {
// An animator on the object itself wins over one found below it.
Animator* AnimatorOn(GameObject* go) {
    if (!go) return nullptr;
    if (auto* a = go->GetComponent<Animator>()) return a;
    return go->GetComponentInChildren<Animator>(true);
}
}  // namespace

// Falls back to an animator on the renderer's own object when MyAnim yields none; the result may
// still be null, and callers test for that.
Animator* MyObjectRenderer::bodyAnimator() const {
    if (Animator* a = AnimatorOn(MyAnim.Get())) return a;
    return gameObject().GetComponent<Animator>();
}

void MyObjectRenderer::SetAnimWithState(MyObjectState state) {
    const char* name = AnimationStateName(state);
    // An empty name, as for Dropping, leaves the running animation and lastAnimation as they were.
    // Rebind must come before PlayAnim, since it resets the animator and would undo a state just
    // started.
    if (!*name) return;
    if (Animator* a = bodyAnimator()) a->Rebind();
    PlayAnim(name);
}

void MyObjectRenderer::PlayAnim(const std::string& name) {
    lastAnimation = name;
    if (Animator* a = bodyAnimator()) a->Play(name);
}

void MyObjectRenderer::PlayRandomAnimHanging() {
    if (!gameObject().activeInHierarchy() || !bodyAnimator()) return;
    PlayAnim(Random::Range(0, 2) == 0 ? "Hang1" : "Hang2");
}

void MyObjectRenderer::SetActiveBody(bool isActive) { gameObject().SetActive(isActive); }

void MyObjectRenderer::PlayFightEffect(bool isActive, SpecificName _name) {
    // With isActive false the matching picture is hidden too, so one call clears them all.
    for (auto& h : ListEffect)
        if (FightEffectControl* e = h.Get())
            if (GameObject* fx = e->Effect.Get()) fx->SetActive(isActive && e->MyType == _name);
}

void MyObjectRenderer::PlayEmotionEffect(EffectType effectType) {
    for (auto& h : listEmotionEffect)
        if (EmotionEffectControl* e = h.Get(); e && e->effectType == effectType) e->PlayEffect(true);
}

void MyObjectRenderer::EnableNeckless(bool enable) {
    if (GameObject* n = MyNeckless.Get()) n->SetActive(enable);
}

void MyObjectRenderer::EnableRopeAround(bool enable) {
    if (GameObject* r = RopeAround.Get()) r->SetActive(enable);
}

void MyObjectRenderer::PlayAnimNeckless(std::function<void()> onComplete) {
    GameObject* n = MyNeckless.Get();
    // A piece with no necklace returns without running onComplete, whereas a necklace with no
    // sprite runs it at once.
    if (!n) return;
    n->SetActive(true);
    SpriteRenderer* sprite = n->GetComponent<SpriteRenderer>();
    if (!sprite) {
        if (onComplete) onComplete();
        return;
    }
    Color c = sprite->color;
    // Alpha drops to 0 before the tween starts, so the fade to 1 begins fully transparent.
    c.a = 0;
    sprite->color = c;
    // The tween may outlive the sprite, so its getter and setter go through a handle and do
    // nothing harmful once the sprite is gone.
    Handle<SpriteRenderer> weak(sprite);
    Tweens::Fade([weak] { return weak ? weak->color : Color::White(); },
                 [weak](Color v) { if (weak) weak->color = v; }, 1.0f, 0.5f)
        ->SetTarget(sprite)
        ->OnComplete(std::move(onComplete));
}

void MyObjectRenderer::SetActiveShield(bool isActive) {
    GameObject* s = Shield.Get();
    if (!s) return;
    s->SetActive(isActive);
    if (isActive && gameObject().activeInHierarchy()) StartCoroutine(ShieldOn());
}

Routine MyObjectRenderer::ShieldOn() {
    co_await Seconds{0.5f};
    if (Animator* a = AnimatorOn(Shield.Get())) a->Play("Shield_On");
    co_await Seconds{0.5f};
    if (Animator* a = AnimatorOn(Shield.Get())) a->Play("Idle");
}

void MyObjectRenderer::ActiveCageCatch(bool isActive) {
    GameObject* cage = CageAnim.Get();
    if (!cage) return;
    cage->SetActive(isActive);
    if (Animator* a = AnimatorOn(cage)) {
        a->Rebind();
        a->Play("Close");
    }
}

void MyObjectRenderer::PlayReviveEffect() {
    GameObject* fx = ReviveEffect.Get();
    if (!fx) return;
    fx->SetActive(true);
    // Restarted explicitly, so a second revive plays the burst again although the object is
    // already active.
    if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->Restart();
}

Transform* MyObjectRenderer::GetRootCatch() const {
    if (Transform* t = RootCatch.Get()) return t;
    return &transform();
}

}  // namespace wf
