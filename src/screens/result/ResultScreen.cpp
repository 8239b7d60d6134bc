/*
 * Shows how a level ended and leads the player out of it: on to the next, a retry, a re-challenge
 * or home. Show resets the state of the last showing, then calls both refresh methods, and the one
 * that does not match the result returns at once. leaving_ is the latch the ways out share: once
 * one of them is taken, later taps and late video answers do nothing. isDoubleCoin says that a
 * bonus has been paid, so Next leaves out the base reward.
 */
#include "screens/result/ResultScreen.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/GameplayHost.h"
#include "player/DateTimeText.h"
#include "player/UserDataService.h"
#include "screens/CoinWallet.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenMotion.h"
#include "screens/ScreenServices.h"
#include "screens/race/RaceCountdown.h"
#include "screens/result/BonusBar.h"

namespace wf {
namespace {

constexpr float PopSeconds = 0.5f;
constexpr float WinTextDropSeconds = 0.6f;
constexpr float WinTextDropHeight = 190.0f;  // design pixels above its place

// Dereferenced without a check, so the user data service must exist before this screen is shown.
UserDataService& Users() { return *UserDataService::Instance(); }

void SetActive(const Handle<Button>& b, bool on) {
    if (Button* button = b.Get()) button->gameObject().SetActive(on);
}

void SetActive(const Handle<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}

// The interstitial between levels, when the level is far enough and the cooldown allows one.
void AfterInterstitial(const char* placement, std::function<void()> goOn) {
    ScreenServices& ads = ScreenServices::Current();
    // The level must be above the start level, not equal to it: with a start level of 5 the first
    // ad can come at level 6. The callback ignores the ad's result, so going on does not depend on
    // how the ad went.
    if (Users().CurrentLevel() > ads.AB_inter_start_level() && ads.CheckAdsTime())
        ads.ShowInterstitialAds([goOn](bool) { goOn(); }, placement);
    else
        goOn();
}

}  // namespace

void ResultScreen::RegisterType() {
    TypeRegistry::Global()
        .Register<ResultScreen>("ResultScreen")
        .Field("winGroup", &ResultScreen::winGroup)
        .Field("loseGroup", &ResultScreen::loseGroup)
        .Field("listVexLose", &ResultScreen::listVexLose)
        .Field("winCat", &ResultScreen::winCat)
        .Field("textWin", &ResultScreen::textWin)
        .Field("textCoinPlus", &ResultScreen::textCoinPlus)
        .Field("textPrice", &ResultScreen::textPrice)
        .Field("btnClaimX2", &ResultScreen::btnClaimX2)
        .Field("btnNext", &ResultScreen::btnNext)
        .Field("btnNextClaim", &ResultScreen::btnNextClaim)
        .Field("btnRetry", &ResultScreen::btnRetry)
        .Field("btnRechallenge", &ResultScreen::btnRechallenge)
        .Field("btnRechallengeUseCoin", &ResultScreen::btnRechallengeUseCoin)
        .Field("btnShowEventCatRace", &ResultScreen::btnShowEventCatRace)
        .Field("textCountDownCatRace", &ResultScreen::textCountDownCatRace)
        .Field("btnHome", &ResultScreen::btnHome)
        .Field("myEventCatRace", &ResultScreen::myEventCatRace)
        .Field("bonusBar", &ResultScreen::bonusBar)
        .Field("listScale", &ResultScreen::listScale)
        .Field("listMove", &ResultScreen::listMove)
        .Field("listMoveUp", &ResultScreen::listMoveUp)
        .Field("curPrice", &ResultScreen::curPrice);
}

void ResultScreen::Awake() {
    // Keeps a second Awake from wiring the buttons twice.
    if (wired_) return;
    wired_ = true;
    // The claim button under the bar is the bar's own (BonusBar wires it).
    OnClick(btnNext, this, &ResultScreen::OnClickNext);
    // Both buttons lead to the same method; isDoubleCoin, not the button, decides what is paid.
    OnClick(btnNextClaim, this, &ResultScreen::OnClickNext);
    OnClick(btnRetry, this, &ResultScreen::OnClickRetry);
    OnClick(btnRechallenge, this, &ResultScreen::OnClickReChallenge);
    OnClick(btnRechallengeUseCoin, this, &ResultScreen::OnClickReChallengeUseCoin);
    OnClick(btnShowEventCatRace, this, &ResultScreen::ClickShowEventCatRace);
    OnClick(btnHome, this, &ResultScreen::OnClickHome);
}

// The flags and video requests of the last showing are cleared before the refresh methods run,
// since those start new routines and may call hooks.
bool ResultScreen::Show(const GUIParameter& parameter) {
    const bool shown = GUIBase::Show(parameter);
    UserDataService& users = Users();
    isDoubleCoin = false;
    coinReceive = 0;
    leaving_ = false;
    claimVideo_.Reset();
    rechallengeVideo_.Reset();
    if (Text* t = textCoinPlus.Get()) t->text = "+" + std::to_string(BaseReward);
    // Copied before RefreshLose, which picks its picture from these two.
    isLoseByThorn = users.isLoseByThorn;
    isLoseByTrash = users.isLoseByTrash;

    // Without a Data parameter the screen keeps the result and callbacks it already had.
    if (auto* data = FirstParameter<Data>(parameter)) datas = *data;
    SetActive(winGroup, datas.IsWin);
    SetActive(loseGroup, !datas.IsWin);
    if (Text* t = textPrice.Get()) t->text = std::to_string(curPrice);

    // A routine left from an earlier result would otherwise bring up its buttons in the middle of
    // this one.
    if (buttons_) StopCoroutine(buttons_);
    buttons_ = 0;
    RefreshWin();
    RefreshLose();

    if (auto* audio = AudioController::Instance()) {
        audio->ForceStopBgMusic();
        audio->PlaySFX(datas.IsWin ? "Win" : "Lose", 1, false, 0);
    }
    RefreshRaceButton();
    ScreenMotion::GrowIn(listScale);
    ScreenMotion::PlayShow(listMove);
    ScreenMotion::SlideIn(listMoveUp, {0, -ScreenMotion::BelowScreen, 0});
    return shown;
}

void ResultScreen::Hide(const GUIParameter& parameter) {
    // RefreshWin makes this text visible only when no sub-map follows, so it is cleared here, or
    // an old headline could show after a win that sets none.
    if (Text* t = textWin.Get()) t->color.a = 0;
    if (BonusBar* bar = bonusBar.Get()) bar->Stop();
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = 0;
    GUIBase::Hide(parameter);
}

// Replaces a running countdown instead of adding one, so it can be called again whenever the
// race's state may have changed.
void ResultScreen::RefreshRaceButton() {
    const bool running = Users().isActiveEventCatRace();
    SetActive(btnShowEventCatRace, running);
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = running ? StartCoroutine(RaceCountdown(textCountDownCatRace)) : 0;
}

// The order matters: the win is counted first, then the streak is updated, then the race start is
// checked against that streak. Saving comes last, so the changes made on the way are in place by
// then.
void ResultScreen::RefreshWin() {
    if (!datas.IsWin) return;
    UserDataService& users = Users();
    Log::Error(Str("Sublevel+CountEvent:", users.SubLevel()));
    // The race itself decides whether a win still counts: an over race stands still until closed.
    if (users.isActiveEventCatRace() && Hooks.UpdateCount) Hooks.UpdateCount();
    // A win during a race records the time; a win outside it adds to the streak that can start the
    // next race.
    if (users.isActiveEventCatRace())
        users.SetCheckTimeEvent(DateTimeText::Format(DateTimeText::NowUtc()));
    else
        users.SetConsecutiveWins(users.consecutiveWins() + 1);
    IsStartEventCatRace();

    // The rating offer, once, from the second level on, when a rating screen is in the table.
    if (users.CurrentLevel() - 1 > 0 && !ScreenServices::Current().IsReviewing() &&
        !users.UserData()->isShowRatingFirstTime) {
        GUIManagerBase* m = GUIManagerBase::Instance();
        bool offered = false;
        // The hook goes before the screen table and counts as an offer whatever it does.
        if (Hooks.ShowRating) {
            Hooks.ShowRating();
            offered = true;
        } else if (m && m->Handler(GUIName::GUI_RatePopupHandler)) {
            offered = m->ShowGUI(GUIName::GUI_RatePopupHandler);
        }
        // Set only after an offer, so a win that could not make one leaves it for a later win.
        if (offered) users.UserData()->isShowRatingFirstTime = true;
    }

    // Hidden until WinButtons brings the first two back after a delay. The third appears only once
    // the doubled reward is paid.
    SetActive(btnClaimX2, false);
    SetActive(btnNext, false);
    SetActive(btnNextClaim, false);
    Log::Info(Str("win_level: ", users.CurrentLevelFake(), ", win_sublevel: ", users.SubLevel()));

    GamePlayManager* driver = GamePlayManager::Instance();
    // The headline and the bonus bar belong to a finished level, so they are left out while
    // another sub-map follows. Without a driver the level counts as finished.
    if (!driver || !driver->NextIsSubMap()) {
        if (Text* t = textWin.Get()) {
            // The count is already one ahead here: 8 gives "LEVEL 7 PASSED!".
            const int won = users.LevelPlayed() - 1;
            t->text = Str("LEVEL ", won, " PASSED!");
            t->color.a = 1;
            Transform& tr = t->gameObject().transform();
            // The resting height is taken once, before the first drop. Read again in the middle of
            // a drop, it would be too high, and the text would climb with each showing.
            if (!textWinPlace_) textWinPlace_ = tr.localPosition().y;
            // Finds the earlier drop through the target set below, so two drops do not pull at the
            // same text.
            Tweens::Kill(&tr);
            tr.SetLocalPosition({tr.localPosition().x, *textWinPlace_ + WinTextDropHeight, tr.localPosition().z});
            DOLocalMoveY(tr, *textWinPlace_, WinTextDropSeconds)->SetEase(Ease::OutBounce)->SetTarget(&tr);
        }
        if (BonusBar* bar = bonusBar.Get()) bar->SetDefaultBonusBar();
    }
    ScreenMotion::PopIn(winCat.Get(), PopSeconds);
    buttons_ = StartCoroutine(WinButtons());
    users.Save(true);
}

// The delays add up: the claim button comes after 1 second, the next button after 3.
Routine ResultScreen::WinButtons() {
    co_await Seconds{1.0f};
    SetActive(btnClaimX2, true);
    co_await Seconds{2.0f};
    SetActive(btnNext, true);
}

// Starts the cat race in one of two ways: the first one by level, later ones by a streak of four
// wins, at most once a day. RefreshWin must update the streak before calling this.
void ResultScreen::IsStartEventCatRace() {
    using namespace std::chrono;
    UserDataService& users = Users();
    // Whole UTC days are compared, not hours: a race started at 23:50 belongs to yesterday at
    // 00:10, and the day's flag is cleared.
    const auto today = floor<days>(DateTimeText::NowUtc());
    if (floor<days>(users.eventStartTime()) < today) {
        Log::Info("ResetEventEveryDay");
        users.SetIsActiveEventCRToDay(false);
    }
    auto start = [&] {
        SetActive(btnShowEventCatRace, true);
        users.SetIsActiveEventCRToDay(true);
        if (Hooks.StartEvent) Hooks.StartEvent();
        // RefreshRaceButton hides the button when no race is active, so it runs only if the hook
        // has really started one.
        if (Users().isActiveEventCatRace()) RefreshRaceButton();
    };
    // The first race comes from level 7 on and does not need a streak.
    if (users.CurrentLevel() > 6 && !users.IsFirstShowEventCatRace()) {
        Log::Info("EventActiveIsFirst");
        start();
        GameplayHost::Current().CheckUnlockRacing();
        // Once: the first race is offered a single time.
        users.SetIsFirstShowEventCatRace(true);
    } else if (users.consecutiveWins() == 4 && !users.isActiveEventCRToDay()) {
        // The fourth win in a row starts the race; the day's flag set by the start keeps a second
        // streak from starting another on the same day.
        Log::Info("StartEventEveryDay");
        start();
    } else if (users.isActiveEventCRToDay()) {
        Log::Info("EventIsActiveToDay");
        // Held at zero once today's race has been started, so the next one needs four new wins.
        users.SetConsecutiveWins(0);
    }
}

// Also called by OnClickGiveUp and after a failed coin payment, so it hides all its buttons and
// pictures first and does not rely on Show having done so.
void ResultScreen::RefreshLose() {
    if (datas.IsWin) return;
    UserDataService& users = Users();
    SetActive(btnRechallenge, false);
    SetActive(btnRetry, false);
    SetActive(btnRechallengeUseCoin, false);
    for (auto& picture : listVexLose) SetActive(picture, false);
    // Thorn goes before trash when both flags are set; picture 0 serves the other losses. A list
    // too short for the index simply shows no picture.
    const size_t index = isLoseByThorn ? 1 : isLoseByTrash ? 2 : 0;
    if (index < listVexLose.size()) ScreenMotion::PopIn(listVexLose[index].Get(), PopSeconds);
    // The re-challenge for coins is offered on sub-level 1 only, so it disappears once the
    // sub-level has been reset.
    if (users.SubLevel() == 1) SetActive(btnRechallengeUseCoin, true);
    if (buttons_) StopCoroutine(buttons_);
    buttons_ = StartCoroutine(LoseButtons());
    // A loss breaks the streak that leads to a race.
    users.SetConsecutiveWins(0);
    Log::Info(Str("lose_level: ", users.CurrentLevelFake(), " lose_sublevel: ", users.SubLevel()));
    ScreenServices::Current().ShowMREC();
}

Routine ResultScreen::LoseButtons() {
    co_await Seconds{1.0f};
    SetActive(btnRetry, true);
}

void ResultScreen::OnClickNext() {
    if (leaving_) return;
    // Set before the interstitial, which may take a while; a second tap in that time would
    // otherwise pay and go on twice.
    leaving_ = true;
    PlayPressSound();
    Handle<ResultScreen> self(this);
    auto next = [self] {
        if (ResultScreen* s = self.Get()) s->Next();
    };
    // An ad comes only at sub-level 0, and not after a bonus that was already earned with a video.
    if (!isDoubleCoin && Users().SubLevel() == 0)
        AfterInterstitial("win_game", next);
    else
        next();
}

void ResultScreen::Next() {
    if (!isDoubleCoin) {
        // Paid here, after the interstitial, and only if neither the bar nor the doubled claim has
        // paid.
        coinReceive = BaseReward;
        CoinWallet::Pay(BaseReward);
    }
    // Kept: the reload may take this screen with the scene.
    auto goOn = datas.NextEvent;
    Hide();
    ScreenServices::Current().HideMREC(true);
    if (goOn) goOn();
}

void ResultScreen::OnClickClaimX2() {
    if (leaving_ || isDoubleCoin) return;
    PlayPressSound();
    claimVideo_.Ask<ResultScreen>(this, "ClaimX2Coin", [](ResultScreen& s) {
        // Tested again because the answer comes later: by then the player may have left, or the
        // bar may have paid.
        if (s.leaving_ || s.isDoubleCoin) return;
        ScreenServices::X2CoinEndgame();
        PlayPressSound();
        s.coinReceive = DoubleReward;
        CoinWallet::Pay(DoubleReward);
        SetActive(s.btnClaimX2, false);
        SetActive(s.btnNext, false);
        SetActive(s.btnNextClaim, true);
        if (Text* t = s.textCoinPlus.Get()) t->text = "+" + std::to_string(DoubleReward);
        // The screen stays open after this payment; the flag makes the coming Next go on without
        // the base reward.
        s.isDoubleCoin = true;
        if (BonusBar* bar = s.bonusBar.Get()) bar->Stop();
    });
}

void ResultScreen::OnClickRetry() {
    if (leaving_) return;
    leaving_ = true;
    ScreenServices::Current().HideMREC(true);
    PlayPressSound();
    // Reset and saved before the interstitial, so the retry does not depend on the ad to start
    // from the first sub-level.
    Users().ResetSubLevel();
    Users().Save(true);
    Handle<ResultScreen> self(this);
    auto retry = [self] {
        ResultScreen* s = self.Get();
        if (!s) return;
        // Copied out before Hide, since the screen may not outlast what follows.
        auto again = s->datas.RetryEvent;
        s->Hide();
        if (again) again();
    };
    GamePlayManager* driver = GamePlayManager::Instance();
    // The ad is tied to the driver reporting the end of the level; without a driver the retry
    // starts at once.
    if (driver && driver->IsEndLevel())
        AfterInterstitial("lose_game", retry);
    else
        retry();
}

void ResultScreen::OnClickReChallenge() {
    if (leaving_) return;
    ScreenServices::Current().HideMREC(true);
    // leaving_ is not set while the video is asked for, so the other buttons still work if it does
    // not play; ReChallengeGranted sets it.
    rechallengeVideo_.Ask<ResultScreen>(this, "ReChallenge", [](ResultScreen& s) {
        if (s.leaving_) return;
        ScreenServices::ReChallenge();
        s.ReChallengeGranted();
    });
}

void ResultScreen::OnClickReChallengeUseCoin() {
    if (leaving_) return;
    ScreenServices::Current().HideMREC(true);
    if (!CoinWallet::Spend(curPrice, "Re-challenge")) {
        // The re-challenge is taken away: the level starts again from its first sub-level.
        Users().ResetSubLevel();
        Users().Save(true);
        RefreshLose();
        return;
    }
    ScreenServices::ReChallenge();
    ReChallengeGranted();
}

// Shared by the video and the coin way. Unlike a retry it does not reset the sub-level, so the
// player repeats the one just lost.
void ResultScreen::ReChallengeGranted() {
    leaving_ = true;
    Hide();
    ScreenServices::Current().HideMREC(true);
    if (GamePlayManager* driver = GamePlayManager::Instance()) driver->ReloadSublevel();
}

void ResultScreen::OnClickGiveUp() {
    if (leaving_) return;
    // Must come before RefreshLose, which returns at once while the result still counts as a win.
    datas.IsWin = false;
    SetActive(winGroup, false);
    SetActive(loseGroup, true);
    Users().isShowHint = false;
    RefreshLose();
}

void ResultScreen::OnClickHome() {
    if (leaving_) return;
    leaving_ = true;
    PlayPressSound();
    Hide();
    ScreenServices::Current().HideMREC(true);
    // The loading screen is up before the host goes home, so it covers the change.
    ShowScreen(GUIName::GUI_LoadingHandler);
    GameplayHost::Current().Home();
    // Saved last, so that changes made on the way home are included.
    Users().Save(true);
}

// Does not set leaving_: the race opens without ending this screen, and its buttons must still
// work afterwards.
void ResultScreen::ClickShowEventCatRace() {
    PlayPressSound();
    ShowScreen(GUIName::GUI_EventCatRaceHandler);
    ScreenServices::Current().HideMREC(true);
}

}  // namespace wf
