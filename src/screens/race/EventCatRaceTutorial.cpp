/*
 * Runs a two-step overlay in which each press goes through OnClickNextStep: the first moves to
 * step 2, the second hides the overlay and runs the close action, then ThenShow. Step 2 clones the
 * race button of a showed screen onto the overlay, and LateUpdate keeps the clone over its origin
 * and the hand below the clone. The clone belongs to the overlay, so Show, Hide and ShowStep2 each
 * begin by dropping any earlier one.
 */
#include "screens/race/EventCatRaceTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/screen/GUIBase.h"
#include "framework/screen/GUIName.h"
#include "screens/ScreenCommon.h"

namespace wf {
namespace {

// The race button of the first showed screen of these that has one.
RectTransform* FindRaceButton() {
    GUIManagerBase* m = GUIManagerBase::Instance();
    if (!m) return nullptr;
    // The order decides: if both screens are showed, the result screen's button wins, and the menu
    // is searched only when the result screen yields none.
    for (int index : {GUIName::GUI_ResultScreenHandler, GUIName::GUI_MainMenuHandler}) {
        if (!m->IsShowed(index)) continue;
        GUIBase* screen = m->GetGUI<GUIBase>(index);
        if (!screen) continue;
        for (RectTransform* r : screen->gameObject().GetComponentsInChildren<RectTransform>(false))
            if (r->gameObject().name() == EventCatRaceTutorial::RaceButtonName) return r;
    }
    return nullptr;
}

// The hand turns upright when a step opens.
void TurnHand(GameObject* hand) {
    if (!hand) return;
    // The tilt is set before the tween starts, so every step replays the full turn from -30 to 0
    // degrees in half a second.
    hand->transform().SetLocalEulerAngles({0, 0, -30});
    DOLocalRotateZ(hand->transform(), 0, 0.5f);
}

}  // namespace

void EventCatRaceTutorial::RegisterType() {
    TypeRegistry::Global()
        .Register<EventCatRaceTutorial>("EventCatRaceTutorial")
        .Field("Hand", &EventCatRaceTutorial::Hand)
        .Field("Step1", &EventCatRaceTutorial::Step1)
        .Field("Step2", &EventCatRaceTutorial::Step2)
        .Field("btnNext", &EventCatRaceTutorial::btnNext);
}

void EventCatRaceTutorial::Awake() {
    if (wired_) return;
    wired_ = true;
    if (Button* b = btnNext.Get()) {
        Handle<EventCatRaceTutorial> self(this);
        b->onClick.AddListener([self] {
            if (self) self->OnClickNextStep(0);
        });
    }
}

bool EventCatRaceTutorial::Show(const GUIParameter& parameter) {
    // Start-up passes the close action alone; a full record is taken as well.
    if (const Data* given = FirstParameter<Data>(parameter))
        data = *given;
    else if (const auto* action = FirstParameter<std::function<void()>>(parameter))
        data.OnCLoseAction = *action;
    // Removes a clone left from an earlier showing before step 1 opens.
    DropCopy();
    if (!GUIBase::Show(parameter)) return false;
    SetCurrentStep(CurrentStep::Step_1);
    return true;
}

void EventCatRaceTutorial::Hide(const GUIParameter& parameter) {
    DropCopy();
    GUIBase::Hide(parameter);
}

// Shows one step's object and hides the other's. ShowStep2 turns the hand itself, after the clone
// is made, so only the other branch does it here.
void EventCatRaceTutorial::SetCurrentStep(CurrentStep step) {
    currentStep = step;
    if (GameObject* s = Step1.Get()) s->SetActive(step == CurrentStep::Step_1);
    if (GameObject* s = Step2.Get()) s->SetActive(step == CurrentStep::Step_2);
    if (step == CurrentStep::Step_2)
        ShowStep2();
    else
        TurnHand(Hand.Get());
}

// The argument is ignored; currentStep alone decides what a press does. The back key, the next
// button and the cloned race button all end up here.
void EventCatRaceTutorial::OnClickNextStep(int) {
    Log::Error("---> calll next step");
    if (currentStep == CurrentStep::Step_1) {
        Log::Error("---> show step _2");
        SetCurrentStep(CurrentStep::Step_2);
        return;
    }
    Log::Error("---> Hide");
    PlayPressSound();
    // The action may open other screens; it runs once, from a copy, after the tutorial is closed.
    auto action = std::move(data.OnCLoseAction);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly to
    // keep the action from running twice.
    data.OnCLoseAction = nullptr;
    Hide();
    if (action) action();
    // Runs after the close action, so its popup opens last. ThenShow is cleared before the call,
    // which lets the called function set a new one without losing it.
    if (auto then = std::move(ThenShow)) {
        ThenShow = nullptr;
        then();
    }
}

void EventCatRaceTutorial::ShowStep2() {
    DropCopy();
    RectTransform* origin = FindRaceButton();
    originObjectTransform.Reset(origin);
    auto* overlay = gameObject().GetComponent<RectTransform>();
    if (origin && overlay) {
        GameObject* copy = CloneObject(origin->gameObject(), *overlay, false);
        cloneObjectTransform.Reset(copy);
        if (Button* b = copy ? copy->GetComponent<Button>() : nullptr) {
            // The clone must only advance the tutorial, so listeners it may have brought from its
            // source are removed before its own is added.
            b->onClick.RemoveAllListeners();
            Handle<EventCatRaceTutorial> self(this);
            b->onClick.AddListener([self] {
                if (!self) return;
                self->DropCopy();
                self->OnClickNextStep(0);
            });
        }
    }
    // Without a race button to copy the overlay's own next control ends the tutorial.
    if (Button* b = btnNext.Get()) b->gameObject().SetActive(!cloneObjectTransform);
    TurnHand(Hand.Get());
    // Called directly so that the hand and clone are in place at once and not only after the next
    // frame update.
    LateUpdate();
}

GameObject* EventCatRaceTutorial::CloneObject(GameObject& source, RectTransform& parent, bool hideSource) {
    auto* from = source.GetComponent<RectTransform>();
    GameObject* copy = TemplateLibrary::Current().Clone(source, &parent.transform());
    // Covers two failures: no clone was made, or the source has no RectTransform to take a place
    // from. In the second case the finished clone is destroyed so that it does not stay on the
    // overlay.
    if (!copy || !from) {
        if (copy) Destroy(copy);
        Log::Warning(Str("EventCatRaceTutorial: ", source.name(), " cannot be copied; the overlay's own button is used"));
        return nullptr;
    }
    copy->SetName(Str(source.name(), "Copy"));
    if (auto* to = copy->GetComponent<RectTransform>()) {
        const UiRect place = from->CanvasRect();
        // With both anchors in the parent's lower left corner and the pivot in the middle, the
        // anchored position is simply the centre on the canvas. A source spanning x 100 to 300 and
        // y 40 to 120 gives size 200 by 80 at (200, 80).
        to->SetAnchors({0, 0}, {0, 0});
        to->SetPivot({0.5f, 0.5f});
        to->SetSizeDelta(place.size());
        to->SetAnchoredPosition(place.center());
        to->transform().SetLocalScale(from->transform().localScale());
    }
    // The copy is made as the template was; the texts (the countdown) are the source's now.
    const auto fromTexts = source.GetComponentsInChildren<Text>(true);
    // Texts are paired by position in the two lists, which relies on source and copy having the
    // same child order; the loop stops at the shorter list.
    const auto toTexts = copy->GetComponentsInChildren<Text>(true);
    for (size_t i = 0; i < fromTexts.size() && i < toTexts.size(); ++i) toTexts[i]->text = fromTexts[i]->text;
    if (hideSource) source.SetActive(false);
    copy->SetActive(true);
    return copy;
}

void EventCatRaceTutorial::LateUpdate() {
    GameObject* hand = Hand.Get();
    GameObject* copy = cloneObjectTransform.Get();
    RectTransform* origin = originObjectTransform.Get();
    auto* to = copy ? copy->GetComponent<RectTransform>() : nullptr;
    // Repeated on each update so that the copy follows a button that moves after step 2 has
    // opened.
    if (to && origin) to->SetAnchoredPosition(origin->CanvasRect().center());
    if (!hand) return;
    auto* handRect = hand->GetComponent<RectTransform>();
    if (!handRect) return;
    if (to) {
        handRect->SetAnchors({0, 0}, {0, 0});
        // The paw's tip rests on the copy's lower edge.
        const UiRect place = to->CanvasRect();
        // Half the hand's height is taken off because the position is that of its centre, given a
        // centred pivot: with the lower edge at 200 and a hand 120 high it sits at 140, its top
        // touching 200.
        handRect->SetAnchoredPosition({place.center().x, place.yMin() - handRect->size().y * 0.5f});
    } else if (currentStep == CurrentStep::Step_2 && !btnNext) {
        // With neither a copy nor a next button to point at, the hand is moved far out of view.
        handRect->SetAnchoredPosition({5000, 5000});
    }
}

// Does nothing harmful when there is no copy. The handle is cleared at once because ShowStep2 and
// LateUpdate read it to tell whether a copy exists.
void EventCatRaceTutorial::DropCopy() {
    if (GameObject* copy = cloneObjectTransform.Get()) Destroy(copy);
    cloneObjectTransform.Reset(nullptr);
}

}  // namespace wf
