/*
 * Runs the time-up offer, from the alarm and entry motions to the choice between more time and a
 * restart. Show hides both buttons and starts the Buttons routine, which reveals them one after
 * the other. A granted video adds the time through the driver, while a restart resets the stored
 * sub-level and reloads after a short delay. Nothing here calls Pause or Resume.
 */
#include "screens/offers/outoftime/OutOfTimePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioController.h"
#include "gameplay/driver/GamePlayManager.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenMotion.h"
#include "screens/ScreenServices.h"

namespace wf {
namespace {
// How far the sliding pieces start from their place: a screen and a bit (design pixels).
constexpr float SlideFromSide = 1080 + 300;
// Seconds between hiding the popup and reloading the level.
constexpr float RestartDelay = 0.2f;

// Switches the button's whole object, so a hidden button can't be tapped either; an empty handle
// is skipped.
void SetShown(const Handle<Button>& b, bool on) {
    if (Button* button = b.Get()) button->gameObject().SetActive(on);
}
}  // namespace

void OutOfTimePopup::RegisterType() {
    TypeRegistry::Global()
        .Register<OutOfTimePopup>("OutOfTimePopup")
        .Field("btnRetry", &OutOfTimePopup::btnRetry)
        .Field("btnBonus", &OutOfTimePopup::btnBonus)
        .Field("ListScale", &OutOfTimePopup::ListScale)
        .Field("acc", &OutOfTimePopup::acc)
        .Field("ListRightMoving", &OutOfTimePopup::ListRightMoving)
        .Field("ListBotMoving", &OutOfTimePopup::ListBotMoving);
}

void OutOfTimePopup::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnBonus, this, &OutOfTimePopup::OnClickAddTime);
    OnClick(btnRetry, this, &OutOfTimePopup::OnClickRestart);
}

bool OutOfTimePopup::Show(const GUIParameter& parameter) {
    const bool shown = OfferPopup::Show(parameter);
    if (auto* audio = AudioController::Instance()) audio->PlaySFX("alarm_out_of_time", 1, false, 0);
    ScreenMotion::GrowIn(ListScale);
    ScreenMotion::SlideIn(acc, {-SlideFromSide, 0, 0});
    ScreenMotion::SlideIn(ListRightMoving, {SlideFromSide, 0, 0});
    ScreenMotion::SlideIn(ListBotMoving, {0, -ScreenMotion::BelowScreen, 0});
    SetShown(btnBonus, false);
    SetShown(btnRetry, false);
    // A routine still waiting from an earlier opening would reveal the buttons ahead of this
    // opening's own timing.
    if (buttons_) StopCoroutine(buttons_);
    buttons_ = StartCoroutine(Buttons());
    return shown;
}

Routine OutOfTimePopup::Buttons() {
    // The video button appears after 1 second and the retry button after 1 + 2 = 3, so the video
    // stands alone for two seconds.
    co_await Seconds{1.0f};
    SetShown(btnBonus, true);
    co_await Seconds{2.0f};
    SetShown(btnRetry, true);
}

void OutOfTimePopup::OnClickAddTime() {
    PlayPressSound();
    AskVideo("bonus_time", [](OfferPopup& self) {
        ScreenServices::BonusTime();
        self.Hide();
        if (GamePlayManager* d = Driver()) d->SetAddMoreTime(BonusSeconds);
    });
}

void OutOfTimePopup::OnClickRestart() {
    if (!TakeAnswer()) return;
    PlayPressSound();
    Hide();
    UserDataService& users = *UserDataService::Instance();
    // Reset now rather than in the delayed call, so that the reload finds sub-level 0 in the
    // record.
    users.SetSubLevel(0);
    users.isShowHint = false;
    users.Save(false);
    // Not through this popup: it is hidden by then, and its routines with it.
    Tweens::DelayedCall(RestartDelay, [] {
        if (GamePlayManager* d = GamePlayManager::Instance()) d->ReloadGameplay();
    });
}

}  // namespace wf
