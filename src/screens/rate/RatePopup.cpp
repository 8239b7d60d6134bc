/*
 * Decides when the rating offer is due and turns the panel's answer into a stored result. Two
 * values in the preferences drive it, the rated flag and the step, each cached in a static
 * optional that all popups share. IsShowRate moves the step on as it says yes. Show hands the
 * panel a callback that returns to OnActionRate, which stores the rating and hides the popup.
 */
#include "screens/rate/RatePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/screen/GUIName.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"
#include "screens/rate/RateManager.h"
#include "services/analytics/FireEventManager.h"

namespace wf {

void RatePopup::RegisterType() {
    TypeRegistry::Global()
        .Register<RatePopup>("RatePopup")
        .Field("rateManager", &RatePopup::rateManager)
        .Field("GameTile", &RatePopup::GameTile)
        .Field("StarGroup", &RatePopup::StarGroup)
        .Field("rateButton", &RatePopup::rateButton)
        .Field("btnClose", &RatePopup::btnClose);
}

// The empty optional means "not read yet", which a plain false could not tell from "not rated". A
// missing key reads as 0, so a new player is not rated.
bool RatePopup::IsRated() {
    if (!isRated) isRated = PlayerPrefsHelper::GetInt(IsRatedKey, 0) == 1;
    return *isRated;
}

int RatePopup::CurRateStep() {
    if (!curRateStep) curRateStep = PlayerPrefsHelper::GetInt(CurRateStepKey, 0);
    return *curRateStep;
}

void RatePopup::ForgetCache() {
    isRated.reset();
    curRateStep.reset();
}

// Cache and preferences change together, so a later read agrees with what is stored without
// another lookup.
void RatePopup::SetRated() {
    isRated = true;
    PlayerPrefsHelper::SetInt(IsRatedKey, 1);
    PlayerPrefsHelper::Save();
}

void RatePopup::SetStep(int step) {
    curRateStep = step;
    PlayerPrefsHelper::SetInt(CurRateStepKey, step);
    PlayerPrefsHelper::Save();
}

// A yes uses the offer up, so ask only when the popup will really be shown. The first offer has no
// level condition; the next ones need level 4, 6 and 8. Each call moves one step at most: at level
// 9 with step 1, three calls in a row say yes and leave step 4.
bool RatePopup::IsShowRate() {
    if (IsRated() || CurRateStep() > 3) return false;
    const int level = UserDataService::Instance()->CurrentLevel();
    switch (CurRateStep()) {
        case 0: SetStep(1); return true;
        case 1:
            if (level <= 3) return false;
            SetStep(2);
            return true;
        case 2:
            if (level < 6) return false;
            SetStep(3);
            return true;
        case 3:
            if (level < 8) return false;
            SetStep(4);
            SetRated();  // the last offer: never asked again
            return true;
        default: return false;
    }
}

void RatePopup::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnClose, this, &RatePopup::OnClickClose);
    Handle<RatePopup> self(this);
    for (size_t i = 0; i < StarGroup.size(); ++i) {
        GameObject* star = StarGroup[i].Get();
        // A star object without a Button is still lit and dimmed by OnStarClicked; it just cannot
        // be tapped.
        Button* b = star ? star->GetComponent<Button>() : nullptr;
        if (b)
            b->onClick.AddListener([self, i] {
                if (self) self->OnStarClicked(static_cast<int>(i));
            });
    }
}

bool RatePopup::Show(const GUIParameter& parameter) {
    if (Text* title = GameTile.Get()) title->text = "Whiskerfall";
    curStar = 0;
    // When the base refuses to show, the panel is not started either.
    if (!GUIBase::Show(parameter)) return false;
    Handle<RatePopup> self(this);
    if (RateManager* panel = rateManager.Get())
        panel->ShowPopup([self](int star) {
            if (self) self->OnActionRate(star);
        });
    return true;
}

// Storing the flag ends the offers for good, since IsShowRate checks it first. OnClickClose does
// not store it, so a popup that was only closed may be offered again at a later step.
void RatePopup::OnActionRate(int star) {
    SetRated();
    FireEventManager::Rating(star + 1);
    PlayPressSound();
    Hide();
}

// Index 2 gives curStar 3 and lights slots 0 to 2. The two child pictures are switched in opposite
// ways, so one of them shows.
void RatePopup::OnStarClicked(int index) {
    curStar = index + 1;
    if (Button* b = rateButton.Get()) b->SetInteractable(index >= 0);
    for (size_t i = 0; i < StarGroup.size(); ++i) {
        GameObject* star = StarGroup[i].Get();
        if (!star) continue;
        const bool lit = static_cast<int>(i) <= index;
        if (Transform* on = star->transform().Find("active")) on->gameObject().SetActive(lit);
        if (Transform* off = star->transform().Find("inactive")) off->gameObject().SetActive(!lit);
    }
}

void RatePopup::OnClickClose() {
    PlayPressSound();
    Hide();
}

}  // namespace wf
