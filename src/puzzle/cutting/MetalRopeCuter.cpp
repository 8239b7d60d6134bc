/*
 * Turns a blade's contact with a metal chain into a cut. Collision and trigger callbacks both end
 * in CutOnContact, which marks the chain as cut, has the piece at its end check its remaining
 * ropes, then plays the effect and breaks the chain at the touched link. Update ends the rest that
 * a hit starts.
 */
#include "puzzle/cutting/MetalRopeCuter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/SoundName.h"
#include "puzzle/cutting/RopeBreak.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
// Gives null unless the object carries the metal link tag and its direct parent holds the
// RopeParent, so contacts with anything else leave the blade armed.
RopeParent* ChainOf(GameObject* link) {
    if (!link || !link->CompareTag(TagDefine::LinkMetal)) return nullptr;
    GameObject* parent = link->ParentObject();
    return parent ? parent->GetComponent<RopeParent>() : nullptr;
}
}  // namespace

void MetalRopeCuter::Update() {
    if (!isHit) return;
    delayTimer += Time::deltaTime();
    if (delayTimer >= delay) {
        isHit = false;
        canPlayEffect = true;
    }
}

void MetalRopeCuter::OnCollisionEnter2D(const Collision2D& collision) { CutOnContact(collision.gameObject); }

void MetalRopeCuter::OnTriggerEnter2D(Collider2D& other) { CutOnContact(&other.gameObject()); }

void MetalRopeCuter::CutOnContact(GameObject* other) {
    if (isHit) return;
    RopeParent* chain = ChainOf(other);
    if (!chain) return;
    AudioController* audio = AudioController::Instance();

    RopeParent* first = nullptr;
    for (int t = 0; t < turn; ++t) {
        chain->IsCuted = true;
        chain->OnCuted();
        if (audio) audio->PlaySFX(SoundName::Chain, 1);
        // Every turn works on the same chain; first stays null only when turn is 0 or less, and
        // then the contact has no effect at all.
        if (!first) first = chain;
    }
    // Metal cuts do not count towards the drain.
    if (first) {
        Rope* settings = first->MyRope.Get();
        // A chain without MyRope set falls back to the Rope on its own object.
        if (!settings) settings = first->GetComponent<Rope>();
        Rigidbody2D* lastEnd = settings ? settings->LastHang.Get() : nullptr;
        MyObjectBehaviour* piece = lastEnd ? lastEnd->GetComponent<MyObjectBehaviour>() : nullptr;
        LevelManager* referee = first->GetComponentInParent<LevelManager>();
        if (piece && referee) {
            // The path is reset before the piece searches for a hook, so that the search does not
            // start from the state of an earlier one.
            referee->ResetPath();
            (void)piece->IsRopeConected();
        }
    }
    for (int t = 0; t < turn; ++t) {
        // Only the first turn plays the effect, however large turn is, because the flag comes back
        // only in Update.
        if (canPlayEffect) {
            canPlayEffect = false;
            if (GameObject* effect = EffectSlash.Get()) {
                effect->SetActive(true);
                if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
            }
            if (audio) {
                audio->PlaySFX(SoundName::Alkali, 1);
                audio->MediumHaptic();
            }
        }
        isHit = true;
        RopeBreak::BreakAt(*chain, *other);
    }
}

}  // namespace wf
