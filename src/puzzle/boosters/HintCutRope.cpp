/*
 * Plays the hint inside the sub-level when the player's record has isShowHint set. Start pays for
 * the hint through the HINT button, blocks the booster bar and calls CheckShowHint, which starts
 * one more rope blinking on each call. listRopeHinted records the ropes already started, and once
 * it is as long as listRope a single delayed routine calls the referee's CompleteHint.
 */
#include "puzzle/boosters/HintCutRope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Utils.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {

void HintCutRope::Start() {
    UserDataService* rec = PuzzleServices::Record();
    if (!rec || !rec->isShowHint) return;
    levelManager.Reset(GetComponent<LevelManager>());
    if (SkillManager* bar = SkillManager::Current()) {
        for (auto& h : bar->ListSKill)
            if (SkillController* button = h.Get(); button && button->MySkill == Skill::HINT) {
                // A rebuild in hint mode with no hint left to pay for it shows no hint.
                button->RefreshData();
                // Count is fresh from the RefreshData call above, so this test has to come before
                // the payment. Clearing isShowHint makes a later Start return at its first check.
                if (button->Count <= 0) {
                    Log::Warning("---> no HINT left to show; the sub-level plays without hints");
                    rec->isShowHint = false;
                    return;
                }
                // Reporting success is what takes one hint from the record and saves it.
                button->OnCompletePlayskill(true);
                break;
            }
        bar->BlockAllSkill(true);
    }
    CheckShowHint();
}

void HintCutRope::CheckShowHint() {
    // Ropes already cut stop blinking (the cut's own fade takes their links away).
    for (auto& h : listRopeHinted)
        if (RopeParent* r = h.Get(); r && !r->isShowingHint) Tweens::Kill(r);
    for (auto& h : listRope) {
        RopeParent* rope = h.Get();
        if (!rope) continue;
        bool shown = std::any_of(listRopeHinted.begin(), listRopeHinted.end(), [&](auto& s) { return s == rope; });
        if (shown) continue;
        rope->isShowingHint = true;
        Blink(*rope);
        listRopeHinted.emplace_back(rope);
        Log::Info(Str("Show hint ", listRopeHinted.size(), "/", listRope.size(), ": ", rope->gameObject().name()));
        break;
    }
    // The last hint has just been shown: the booster ends once the player has had time to see it.
    if (!completing_ && listRope.size() == listRopeHinted.size()) {
        // Another call after the last rope was shown finds the sizes equal again; the flag keeps
        // CompleteLater from being started twice. With an empty listRope both sizes are 0, so the
        // first call already starts it.
        completing_ = true;
        StartCoroutine(CompleteLater());
    }
}

RopeParent* HintCutRope::ShowingRope() const {
    for (auto& h : listRopeHinted)
        if (RopeParent* r = h.Get(); r && r->isShowingHint) return r;
    return nullptr;
}

void HintCutRope::Blink(RopeParent& rope) {
    const bool hasHintSprite = Resources::Exists(HintLinkSprite, ".svg");
    for (Transform* t : Utils::GetAllChilds(&rope.transform())) {
        auto* sprite = t->gameObject().GetComponent<SpriteRenderer>();
        if (!sprite) continue;
        if (hasHintSprite) sprite->SetSprite(Str(HintLinkSprite, ".svg"));
        sprite->color = Color::Red();
        Handle<SpriteRenderer> s(sprite);
        // The fades outlive this call, so they hold the sprite by handle and do nothing once it is
        // destroyed.
        auto get = [s] { return s ? s->color : Color{}; };
        auto set = [s](Color c) {
            if (s) s->color = c;
        };
        // Each link gets its own endless sequence, but all share the rope as target, so one
        // Tweens::Kill on the rope stops them together. At a blinkDuration of 0.5 a full cycle
        // takes 1 s.
        SequencePtr blink = Tweens::NewSequence();
        blink->Append(Tweens::Fade(get, set, 0.65f, blinkDuration))
            ->Append(Tweens::Fade(get, set, 1.0f, blinkDuration))
            ->SetLoops(-1)
            ->SetTarget(&rope);
    }
}

Routine HintCutRope::CompleteLater() {
    co_await Seconds{CompleteDelay};
    if (LevelManager* lm = levelManager.Get()) lm->CompleteHint(nullptr);
}

}  // namespace wf
