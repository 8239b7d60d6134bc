/*
 * Takes a rope apart at one link. BreakAt switches that link off, splits the remaining descendants
 * into the pieces before and after it, and gives each to FadePiece. Each piece gets its own tween
 * sequence, so the two fade side by side, and a piece's links are switched off together once its
 * last fade ends.
 */
#include "puzzle/cutting/RopeBreak.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Utils.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {

// One piece in the order its links fade. Colliders go at once so that a swipe during the fade
// cannot cut the dying piece again.
void FadePiece(RopeParent& rope, const std::vector<Handle<GameObject>>& links) {
    if (links.empty()) return;
    SequencePtr fade = Tweens::NewSequence();
    fade->SetTarget(&rope.gameObject());
    for (const auto& handle : links) {
        GameObject* link = handle.Get();
        if (!link) continue;
        if (auto* box = link->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
        SpriteRenderer* sprite = link->GetComponent<SpriteRenderer>();
        if (!sprite) sprite = link->GetComponentInChildren<SpriteRenderer>(true);
        if (!sprite) {
            // A link without a sprite still takes its 0.1 seconds, which keeps the pace of the
            // fade even along the piece.
            fade->AppendInterval(RopeBreak::LinkFadeSeconds);
            continue;
        }
        // The tween outlives this call, so it holds a handle and checks it on each step in case
        // the sprite is destroyed meanwhile.
        Handle<SpriteRenderer> s(sprite);
        fade->Append(Tweens::Fade([s] { return s ? s->color : Color{}; },
                                  [s](Color c) {
                                      if (s) s->color = c;
                                  },
                                  0, RopeBreak::LinkFadeSeconds)
                         ->SetEase(Ease::Linear)
                         ->SetTarget(sprite));
    }
    // The list is captured by value because the caller's vectors are gone by the time the fade
    // completes.
    fade->OnComplete([links] {
        for (const auto& handle : links)
            if (GameObject* link = handle.Get()) link->SetActive(false);
    });
}

}  // namespace

void RopeBreak::BreakAt(RopeParent& rope, const GameObject& link) {
    std::vector<Transform*> children = Utils::GetAllChilds(&rope.transform());
    if (children.empty()) return;
    size_t k = 0;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == &link.transform()) {
            k = i;
            break;
        }
    children[k]->gameObject().SetActive(false);

    std::vector<Handle<GameObject>> farPiece, nearPiece;
    for (size_t i = k + 1; i < children.size(); ++i) farPiece.emplace_back(&children[i]->gameObject());
    // Counts down so that this piece also fades away from the break: with five links broken at
    // index 2, farPiece is 3, 4 and nearPiece is 1, 0. Testing before the decrement keeps the
    // unsigned index from wrapping when k is 0.
    for (size_t i = k; i-- > 0;) nearPiece.emplace_back(&children[i]->gameObject());
    FadePiece(rope, farPiece);
    FadePiece(rope, nearPiece);
}

}  // namespace wf
