/*
 * Plays the exit of one cat as a coroutine: a switch on the variety starts its sound, animation
 * and tweens, then a shared tail waits, restores the music if it was lowered, and hides the
 * object. The tweens run on by themselves, so the coroutine waits only to time the next step, and
 * hideAfter sets how long the cat stays visible once its case is done. Since the cat may be
 * destroyed during a wait, a weak handle is tested before the cat is touched again.
 */
#include "puzzle/movement/ExitPerformance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/objects/PuzzleServices.h"

namespace wf {
namespace {
using N = SpecificName;

void WalkX(MyObjectBehaviour& cat, float x, float seconds) {
    DOMoveX(cat.transform(), x, seconds)->SetEase(ExitPerformance::WalkEase);
}
// The end height is worked out from the cat's y at the call: from y 2 with by 0.5 it ends at 2.5.
// Only y is tweened, so a rise can run alongside WalkX.
void Rise(MyObjectBehaviour& cat, float by, float seconds) {
    DOMoveY(cat.transform(), cat.transform().position().y + by, seconds)->SetEase(ExitPerformance::WalkEase);
}
// Does nothing when body_normal is not set, even if there is a transformed body. With hideNormal
// false both bodies are left showing together.
void ShowTransformedBody(MyObjectBehaviour& cat, bool hideNormal) {
    GameObject* normal = cat.body_normal.Get();
    if (!normal) return;
    if (GameObject* t = cat.body_transform.Get()) t->SetActive(true);
    if (hideNormal) normal->SetActive(false);
}
void Play(MyObjectBehaviour& cat, const char* name) {
    if (MyObjectRenderer* r = cat.renderer()) r->PlayAnim(name);
}
}  // namespace

// Keep this list in step with the switch in GetSoundAndActionForCat: a variety missing here never
// reaches its case, and one missing there ends the routine without being hidden.
bool ExitPerformance::Leaves(SpecificName name) {
    switch (name) {
        case N::Vex: case N::Brow: case N::Chesse: case N::Bullet: case N::Wing: case N::Vampire:
        case N::Shark: case N::Solid_sneak: case N::Rocket: case N::Guitar: case N::Dance: case N::Alien:
        case N::Crying: case N::Fat: case N::Long: case N::Tiger: case N::Wedding: case N::Chihuahua:
        case N::Sleep: case N::Super: case N::Thief: case N::Witch: return true;
        default: return false;
    }
}

Routine ExitPerformance::GetSoundAndActionForCat(MyObjectBehaviour* item, Vec3 target) {
    if (!item || !Leaves(item->MyName)) co_return;
    // cat below is a plain reference; after a wait it may be used only while weak still finds the
    // piece.
    Handle<MyObjectBehaviour> weak(item);
    MyObjectBehaviour& cat = *item;
    const float x = target.x;
    float hideAfter = 3.0f;
    bool restoreMusic = false;
    switch (cat.MyName) {
        case N::Vex: case N::Brow: case N::Chesse:
            Play(cat, "Run");
            WalkX(cat, x, 3);
            // One second longer than the walk: the cat stops at 3 s and is hidden at 4 s.
            hideAfter = 4;
            break;
        case N::Bullet:
            PuzzleServices::PlaySFX("Bullet_cat", 0.5f);
            Rise(cat, 0.15f, 0.5f);
            co_await Seconds{0.5f};
            if (!weak) co_return;
            Play(cat, "Run1");
            WalkX(cat, x, 2);
            // hideAfter counts from the end of the case, so 0.5 s of rising plus 2 s hides the cat
            // after 2.5 s, just as its walk ends.
            hideAfter = 2;
            break;
        case N::Wing:
            PuzzleServices::PlaySFX("Wing_cat", 1.0f);
            Play(cat, "Run1");
            Rise(cat, 0.5f, 1);
            co_await Seconds{0.3f};
            if (!weak) co_return;
            // The 1 s rise is still under way at 0.3 s, so the cat climbs and moves sideways at
            // once for a while.
            WalkX(cat, x, 3);
            break;
        case N::Vampire:
            PuzzleServices::PlaySFX("Bat_cat", 0.5f);
            if (MyObjectRenderer* r = cat.renderer()) r->PlayEmotionEffect(EffectType::Transform);
            ShowTransformedBody(cat, true);
            Rise(cat, 0.5f, 0.5f);
            WalkX(cat, x, 3);
            break;
        case N::Shark:
            PuzzleServices::PlaySFX("Shark_cat", 0.5f);
            ShowTransformedBody(cat, false);
            WalkX(cat, x, 2);
            hideAfter = 2;
            break;
        case N::Solid_sneak:
            PuzzleServices::PlaySFX("Solid_sneak_cat", 0.5f);
            WalkX(cat, x, 3.4f);
            hideAfter = 3.4f;
            break;
        case N::Rocket:
            PuzzleServices::PlaySFX("Rocket_cat", 0.5f);
            Rise(cat, 0.5f, 0.5f);
            co_await Seconds{0.5f};
            if (!weak) co_return;
            Play(cat, "Run1");
            WalkX(cat, x, 2.7f);
            hideAfter = 2.7f;
            break;
        case N::Guitar:
            PuzzleServices::ChangeVolumeBg(0.2f);
            // Tells the tail to bring the background volume back to 1 after the wait.
            restoreMusic = true;
            PuzzleServices::PlaySFX("Guitar_cat", 0.5f);
            Play(cat, "Run");
            WalkX(cat, x, 3);
            break;
        case N::Dance:
            PuzzleServices::ChangeVolumeBg(0.2f);
            restoreMusic = true;
            PuzzleServices::PlaySFX("Dance_Cat", 0.5f);
            if (MyObjectRenderer* r = cat.renderer()) r->transform().SetLocalFlipped(!r->transform().localFlipped());
            WalkX(cat, x, 4);
            hideAfter = 4;
            break;
        case N::Alien:
            PuzzleServices::PlaySFX("Alien_Cat", 0.5f);
            ShowTransformedBody(cat, false);
            co_await Seconds{2.0f};
            if (!weak) co_return;
            if (GameObject* t = cat.body_transform.Get())
                if (Animator* a = t->GetComponentInChildren<Animator>(true)) a->Play("Anim_Ufolight");
            Play(cat, "Run1");
            hideAfter = 2;
            break;
        case N::Crying:
            PuzzleServices::PlaySFX("Cry_Cat", 0.3f);
            WalkX(cat, x, 3);
            break;
        case N::Fat:
            WalkX(cat, x, 3);
            // 720 degrees are two full turns, spread over the same 3 s as the walk.
            DORotateZ(cat.transform(), cat.transform().rotationZ() + 720, 3)->SetEase(WalkEase);
            Play(cat, "Run1");
            break;
        case N::Long: case N::Tiger: case N::Wedding: case N::Chihuahua:
            Play(cat, "Run");
            WalkX(cat, x, 3);
            break;
        case N::Sleep:
            Rise(cat, 0.2f, 0.5f);
            WalkX(cat, x, 3);
            break;
        case N::Super:
            Rise(cat, 0.3f, 0.5f);
            WalkX(cat, x, 2.6f);
            hideAfter = 2.6f;
            break;
        case N::Thief:
            Play(cat, "Run1");
            co_await Seconds{0.5f};
            // Only a sound follows this wait, so the cat needs no check here; the tail makes its
            // own.
            PuzzleServices::PlaySFX("Solid_sneak_cat", 0.5f);
            hideAfter = 2.5f;
            break;
        case N::Witch:
            Rise(cat, 0.4f, 0.5f);
            co_await Seconds{0.5f};
            if (!weak) co_return;
            Play(cat, "Run1");
            WalkX(cat, x, 3);
            break;
        default: co_return;
    }
    co_await Seconds{hideAfter};
    // Comes before the handle is tested, so the music returns to full volume even when the cat is
    // gone.
    if (restoreMusic) PuzzleServices::ChangeVolumeBg(1);
    if (MyObjectBehaviour* c = weak.Get()) c->gameObject().SetActive(false);
}

}  // namespace wf
