/*
 * Shows or hides one effect object, either at once through PlayEffect or after a short wait in a
 * coroutine. The coroutines look Effect up again after waiting, since it may be gone by then.
 */
#include "puzzle/objects/EmotionEffectControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace wf {

void EmotionEffectControl::PlayEffect(bool isActive) {
    GameObject* fx = Effect.Get();
    if (!fx) return;
    // Hiding counts too: PlayEffect(false) also raises this.
    ++playedCount;
    fx->SetActive(isActive);
    if (!isActive) return;
    if (auto* ps = fx->GetComponentInChildren<ParticleSystem>(true)) ps->Restart();
    // An animated mood bubble is a one-off; a particle effect ends by itself.
    if (fx->GetComponentInChildren<Animator>(true) && gameObject().activeInHierarchy()) StartCoroutine(HideLater());
}

Routine EmotionEffectControl::HideLater() {
    co_await Seconds{1.0f};
    if (GameObject* fx = Effect.Get()) fx->SetActive(false);
}

void EmotionEffectControl::ShowAnimSeeBone(bool OnAnim) {
    // On an inactive object the request is dropped, not postponed.
    if (gameObject().activeInHierarchy()) StartCoroutine(SeeBoneLater(OnAnim));
}

Routine EmotionEffectControl::SeeBoneLater(bool OnAnim) {
    co_await Seconds{0.5f};
    if (GameObject* fx = Effect.Get()) fx->SetActive(OnAnim);
}

}  // namespace wf
