/*
 * Runs the star panel from opening to the reported rating. ShowPopup resets the panel and slides
 * it in, a star tap stores the choice in curStar, and submit starts the closing slide. The choice
 * is read again when that slide completes, and only then does the caller's callback get it. The
 * opening and the closing slide write the same position and alpha, so both begin by killing
 * whatever sequence is left. Callbacks hold handles, because they run frames after the call that
 * made them.
 */
#include "screens/rate/RateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreensSettings.h"
#include "screens/rate/UrlOpener.h"
#include "framework/screen/GUIManagerBase.h"
#include "framework/screen/GUIName.h"

namespace wf {
namespace {

// A handle that gives null is skipped, so a part of the panel may stay unassigned.
void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

// The panel's slide and the backdrop's fade, together, on real time (the level may be paused).
TweenPtr SlideAndFade(RectTransform* panel, CanvasGroup* group, float y, float alpha, float seconds) {
    SequencePtr s = Sequence::Create();
    if (panel) {
        // The tween outlives this call, so it holds a handle: if the panel goes away midway, the
        // getter answers 0 and the setter does nothing.
        Handle<RectTransform> p(panel);
        s->Join(Tweens::FloatTo([p] { return p ? p->anchoredPosition().y : 0.0f; },
                                [p](float v) {
                                    // x is read afresh on each step, so the slide changes only y.
                                    if (p) p->SetAnchoredPosition({p->anchoredPosition().x, v});
                                },
                                y, seconds)
                    ->SetEase(Ease::Linear));
    }
    if (group) {
        Handle<CanvasGroup> g(group);
        s->Join(Tweens::FloatTo([g] { return g ? g->alpha : 0.0f; },
                                [g](float v) {
                                    if (g) g->alpha = v;
                                },
                                alpha, seconds)
                    ->SetEase(Ease::Linear));
    }
    s->SetUpdate(true);
    // Returned even when panel and group are both null, because HidePopup attaches its completion
    // to the result without a check.
    return s;
}

}  // namespace

// Binds the fields under these names. The state of a showing (curStar, showFB, the sequences, the
// callback) is left out.
void RateManager::RegisterType() {
    TypeRegistry::Global()
        .Register<RateManager>("RateManager")
        .Field("starsOn", &RateManager::starsOn)
        .Field("starButtons", &RateManager::starButtons)
        .Field("starRow", &RateManager::starRow)
        .Field("feedbackObj", &RateManager::feedbackObj)
        .Field("titleObject", &RateManager::titleObject)
        .Field("container", &RateManager::container)
        .Field("topPoint", &RateManager::topPoint)
        .Field("canvas", &RateManager::canvas)
        .Field("canvasGroup", &RateManager::canvasGroup)
        .Field("objSubmitGray", &RateManager::objSubmitGray)
        .Field("objSubmitGreen", &RateManager::objSubmitGreen)
        .Field("btnSubmit", &RateManager::btnSubmit)
        .Field("effectTime", &RateManager::effectTime)
        .Field("panelHeight", &RateManager::panelHeight);
}

// Listeners are added, not replaced, so without wired_ a second Awake would make one tap run
// twice.
void RateManager::Awake() {
    if (wired_) return;
    wired_ = true;
    Handle<RateManager> self(this);
    // An empty slot gets no listener but still counts: the button at index 3 passes 4 whatever
    // comes before it.
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (Button* b = starButtons[i].Get())
            b->onClick.AddListener([self, value = static_cast<int>(i) + 1] {
                if (self) self->OnStarClick(value);
            });
    if (Button* b = btnSubmit.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnSubmit();
        });
}

void RateManager::KillSequences() {
    if (sequence1) sequence1->Kill();
    if (sequence2) sequence2->Kill();
    sequence1.reset();
    sequence2.reset();
}

// The start pose, y at -panelHeight and alpha 0, is set before the slide is built, so each opening
// begins off its place and transparent, then reaches y 0 and alpha 1 after effectTime. The
// callback replaces the one from an earlier showing.
void RateManager::ShowPopup(std::function<void(int)> onRate) {
    SetActive(objSubmitGray, true);
    SetActive(objSubmitGreen, false);
    for (auto& star : starsOn) SetActive(star, false);
    showFB = false;
    SetActive(canvas, true);
    RectTransform* panel = container.Get();
    if (panel) panel->SetAnchoredPosition({panel->anchoredPosition().x, -panelHeight});
    if (CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
    KillSequences();
    sequence1 = SlideAndFade(panel, canvasGroup.Get(), 0, 1, effectTime);
    OnRateAction = std::move(onRate);
    curStar = 0;
}

// A value of 3 lights indices 0 to 2 and turns off the rest, so a later tap can lower the choice
// as well as raise it. The feedback step runs on the first tap of a showing only, guarded by
// showFB.
void RateManager::OnStarClick(int value) {
    SetActive(objSubmitGreen, true);
    SetActive(objSubmitGray, false);
    for (size_t i = 0; i < starsOn.size(); ++i) SetActive(starsOn[i], static_cast<int>(i) < value);
    curStar = value;
    if (!showFB) ShowFeedback();
}

void RateManager::OnSubmit() {
    // Five passes and four does not; the panel closes either way.
    if (curStar > 4) LaunchReview();
    HidePopup();
}

// The outcome is delivered when the slide completes, not at the tap, so the caller does not hide
// the popup while the panel is still moving.
void RateManager::HidePopup() {
    KillSequences();
    Handle<RateManager> self(this);
    sequence2 = SlideAndFade(container.Get(), canvasGroup.Get(), -panelHeight, 0, effectTime);
    sequence2->OnComplete([self] {
        if (!self) return;
        SetActive(self->canvas, false);
        // Submitting with no star closes the popup without rating.
        if (self->curStar <= 0) {
            // The callback is left out here: RatePopup's callback marks the player as rated, which
            // must not happen without a star.
            if (GUIManagerBase* m = GUIManagerBase::Instance()) m->HideGUIQueue(GUIName::GUI_RatePopupHandler);
        } else if (self->OnRateAction) {
            self->OnRateAction(self->curStar);
        }
    });
}

void RateManager::ShowFeedback() {
    showFB = true;
    GameObject* feedback = feedbackObj.Get();
    if (feedback) {
        // x and y start at 0 so that the block grows from nothing once it is active; the scale
        // tween at the end brings it to full size.
        feedback->transform().SetLocalScale({0, 0, 1});
        feedback->SetActive(true);
    }
    SetActive(titleObject, false);
    GameObject* row = starRow.Get();
    GameObject* top = topPoint.Get();
    auto* rowRect = row ? row->GetComponent<RectTransform>() : nullptr;
    auto* topRect = top ? top->GetComponent<RectTransform>() : nullptr;
    if (rowRect && topRect) {
        Handle<RectTransform> r(rowRect);
        // Copied once, so the row heads for where the top point is now, even if that object moves
        // later.
        const Vec2 to = topRect->anchoredPosition();
        // The row's tween is not kept in sequence1 or sequence2, so KillSequences does not stop
        // it. z is carried along as 0 and dropped by the setter.
        Tweens::Vec3To([r] { return r ? Vec3{r->anchoredPosition().x, r->anchoredPosition().y, 0} : Vec3{}; },
                       [r](Vec3 v) {
                           if (r) r->SetAnchoredPosition({v.x, v.y});
                       },
                       Vec3{to.x, to.y, 0}, effectTime)
            ->SetEase(Ease::Linear)
            ->SetUpdate(true);
    }
    if (feedback) DOScale(feedback->transform(), 1.0f, effectTime)->SetEase(Ease::Linear)->SetUpdate(true);
}

void RateManager::LaunchReview() {
    // A desktop has no in-app review; the fallback, the game's page, is the review.
    const std::string& url = ScreensSettings::REVIEW_URL();
    if (url.empty()) {
        Log::Warning("No review page is set (REVIEW_URL); nothing opened");
        return;
    }
    // The result is not used: the panel closes whether or not a page came up.
    UrlOpener::Current().Open(url);
}

}  // namespace wf
