/*
 * Draws the stored cat race on a popup and turns button presses into calls on a CatRace, which is
 * built from the player's data each time one is needed and never kept between calls. Show resets
 * the views, fills the lanes, starts the CountDown routine and, when a running race is already
 * over, lets EndEvent fill the podium and pick the win or lose view. A win leads through the
 * reward view to a claim of 50 or 100 coins, while a loss closes the race directly. After a paid
 * claim or a closed loss, RefreshRaceButtons redraws the screens behind the popup.
 */
#include "screens/race/EventCatRace.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/screen/GUIName.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "race/CatRace.h"
#include "screens/ScreenCommon.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FireEventManager.h"

namespace wf {
namespace {

void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

void SetActive(const Handle<Button>& button, bool on) {
    if (Button* b = button.Get()) b->gameObject().SetActive(on);
}

void SetText(const Handle<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->text = std::move(value);
}

// The avatar's picture; an id the table lacks keeps the picture that was there, with a log line.
void SetAvatar(const Handle<Image>& image, const std::string& id) {
    Image* i = image.Get();
    if (!i) return;
    const AvartarInfor* avatar = GameConfigManager::Instance()->RacingAvatarConfig.GetAvartarInforById(id);
    if (!avatar) {
        Log::Error(Str("EventCatRace: avatar \"", id, "\" is not in the avatar table; its picture is not shown"));
        return;
    }
    i->sprite = avatar->AvtSprite;
}

// The count is turned into a slider position by CatRace::Lane, and the value is set without
// notifying, so filling a lane does not look like the player dragging it.
void SetLane(const Handle<Slider>& lane, float count) {
    if (Slider* s = lane.Get()) s->SetValueWithoutNotify(CatRace::Lane(count));
}

void HideMREC() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideMREC(true);
}

void ShowMREC() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowMREC();
}

}  // namespace

void EventCatRace::RegisterType() {
    TypeRegistry::Global()
        .Register<EventCatRace>("EventCatRace")
        .Field("textTimerEvent", &EventCatRace::textTimerEvent)
        .Field("RacingLaneUser", &EventCatRace::RacingLaneUser)
        .Field("RacingLaneBot1", &EventCatRace::RacingLaneBot1)
        .Field("RacingLaneBot2", &EventCatRace::RacingLaneBot2)
        .Field("RacingLaneBot3", &EventCatRace::RacingLaneBot3)
        .Field("AvtUser", &EventCatRace::AvtUser)
        .Field("AvtBot1", &EventCatRace::AvtBot1)
        .Field("AvtBot2", &EventCatRace::AvtBot2)
        .Field("AvtBot3", &EventCatRace::AvtBot3)
        .Field("Rank1", &EventCatRace::Rank1)
        .Field("Rank2", &EventCatRace::Rank2)
        .Field("Rank3", &EventCatRace::Rank3)
        .Field("NameRank1", &EventCatRace::NameRank1)
        .Field("NameRank2", &EventCatRace::NameRank2)
        .Field("NameRank3", &EventCatRace::NameRank3)
        .Field("IconSkill", &EventCatRace::IconSkill)
        .Field("SkillName", &EventCatRace::SkillName)
        .Field("ResultWin", &EventCatRace::ResultWin)
        .Field("Guide", &EventCatRace::Guide)
        .Field("Reward", &EventCatRace::Reward)
        .Field("IsWin", &EventCatRace::IsWin)
        .Field("IsLose", &EventCatRace::IsLose)
        .Field("ObjName", &EventCatRace::ObjName)
        .Field("textCoinPlus", &EventCatRace::textCoinPlus)
        .Field("btnPlay", &EventCatRace::btnPlay)
        .Field("btnClosePopup", &EventCatRace::btnClosePopup)
        .Field("btnOpenInfo", &EventCatRace::btnOpenInfo)
        .Field("btnScloseInfor", &EventCatRace::btnScloseInfor)
        .Field("btnClaimX2", &EventCatRace::btnClaimX2)
        .Field("btnNext_Win", &EventCatRace::btnNext_Win)
        .Field("btnNext_Lose", &EventCatRace::btnNext_Lose)
        .Field("btnNextClaim", &EventCatRace::btnNextClaim)
        .Field("InforButtonTransform", &EventCatRace::InforButtonTransform);
}

void EventCatRace::Awake() {
    // Guards against a second Awake, which would otherwise wire the same handlers again.
    if (wired_) return;
    wired_ = true;
    OnClick(btnPlay, this, &EventCatRace::ClickPlay);
    OnClick(btnClosePopup, this, &EventCatRace::ClickClosePopup);
    OnClick(btnOpenInfo, this, &EventCatRace::OnClickOpenGuide);
    OnClick(btnScloseInfor, this, &EventCatRace::OnClickCloseGuilde);
    OnClick(btnClaimX2, this, &EventCatRace::OnClickClaimX2);
    OnClick(btnNext_Win, this, &EventCatRace::ClickNextisWin);
    OnClick(btnNext_Lose, this, &EventCatRace::ClickNextisLose);
    OnClick(btnNextClaim, this, &EventCatRace::ClickClaim);
}

// Both singletons are dereferenced without a check, so they must exist before the screen is shown
// or pressed.
CatRace EventCatRace::Race() const {
    GameConfigManager& configs = *GameConfigManager::Instance();
    return CatRace(*UserDataService::Instance(), configs.RacingAvatarConfig, configs.RacingSkillConfig);
}

// The result views are switched off first because the same screen object is shown again and may
// still carry the last race's ending; EndEvent switches back on what it needs. Returns false when
// the base refuses to show, in which case no countdown is started and no race is ended.
bool EventCatRace::Show(const GUIParameter& parameter) {
    SetActive(ResultWin, false);
    SetActive(Guide, false);
    SetActive(Reward, false);
    SetActive(IsWin, false);
    SetActive(IsLose, false);
    SetActive(btnPlay, true);
    SetActive(btnClosePopup, true);
    HideScreen(GUIName::GUI_EventCatRaceTutorialHandler);

    CatRace race = Race();  // repairs a damaged stored race first
    ListRankInfors = race.ListRankInfors();
    const UserDataService& users = *UserDataService::Instance();
    myevent = users.myCaseEvent();
    // Both arrays are matched to the ranking list by index, so entries 0 to 2 must be the
    // opponents and entry 3 the player. The limit of 4 below keeps a longer list inside the
    // arrays; a shorter one leaves the remaining lanes as they were.
    const Handle<Slider> lanes[] = {RacingLaneBot1, RacingLaneBot2, RacingLaneBot3, RacingLaneUser};
    const Handle<Image> avatars[] = {AvtBot1, AvtBot2, AvtBot3, AvtUser};
    for (size_t i = 0; i < ListRankInfors.size() && i < 4; ++i) {
        SetLane(lanes[i], ListRankInfors[i].PointRank);
        SetAvatar(avatars[i], ListRankInfors[i].AvartarId);
    }
    // The name tag shows only while the player's lane position is below the limit; at exactly
    // NameTagHidesAt it is already hidden.
    SetActive(ObjName, CatRace::Lane(users.countEventToUser()) < CatRace::NameTagHidesAt);

    SetText(textTimerEvent, race.CountdownText());
    // A Show without a Hide in between would leave the earlier routine running beside the new one,
    // both writing the same text. Zero stands for no routine.
    if (TimerCountDown) StopCoroutine(TimerCountDown);
    TimerCountDown = 0;
    if (!GUIBase::Show(parameter)) return false;
    TimerCountDown = StartCoroutine(CountDown());
    // Comes after the reset above and the base's Show, since EndEvent turns views on and hides the
    // play button. While the stored race still counts as running and over, each successful Show
    // takes this path again.
    if (race.IsRunning() && race.IsOver()) EndEvent(race);
    // Without a record in the parameter the one from an earlier Show is kept.
    if (const Data* given = FirstParameter<Data>(parameter)) data = *given;
    return true;
}

void EventCatRace::Hide(const GUIParameter& parameter) {
    if (TimerCountDown) StopCoroutine(TimerCountDown);
    TimerCountDown = 0;
    GUIBase::Hide(parameter);
}

// Lets CatRace settle the result, then shows it. ListRankInfors changes from lane order to the
// final ranking here, so its indexes no longer match the lanes afterwards.
void EventCatRace::EndEvent(CatRace& race) {
    const UserDataService& users = *UserDataService::Instance();
    const CatRace::Outcome out = race.EndEvent();
    ListRankInfors = out.Ranking;
    const Handle<Image> podium[] = {Rank1, Rank2, Rank3};
    const Handle<Text> names[] = {NameRank1, NameRank2, NameRank3};
    for (size_t i = 0; i < 3 && i < out.Ranking.size(); ++i) {
        SetAvatar(podium[i], out.Ranking[i].AvartarId);
        // The player appears as "YOU"; an opponent has no separate name, so its avatar id serves
        // as one.
        SetText(names[i], out.Ranking[i].IsUser ? "YOU" : out.Ranking[i].AvartarId);
    }
    const int level = users.CurrentLevel(), sub = users.SubLevel();
    if (out.IsWin) {
        SetActive(IsWin, true);
        // A win by count and a win by time are reported as different events, and only the win by
        // count plays the sound.
        if (out.ByCount) {
            FireEventManager::WinRaceByCount(level, sub);
            if (auto* audio = AudioController::Instance()) audio->PlaySFX("Win", 1, false, 0);
        } else {
            FireEventManager::WinCatRaceByTimeOut(level, sub);
        }
        // With no reward in the outcome the name and icon keep what they showed before.
        if (out.Reward) {
            SetText(SkillName, out.Reward->Id);
            if (Image* icon = IconSkill.Get()) icon->sprite = out.Reward->SkillSprite;
        }
        ShowMREC();
    } else {
        SetActive(IsLose, true);
        FireEventManager::LoseCatRace(level, sub);
    }
    // Exactly one of the two next buttons is left on, which decides whether the player goes on to
    // the reward or closes the lost race.
    SetActive(btnNext_Win, out.IsWin);
    SetActive(btnNext_Lose, !out.IsWin);
    SetActive(btnPlay, false);
    SetActive(ResultWin, true);
}

// Reads the race afresh each second, so it ends by itself once the race is no longer running. When
// the time is up it shows "Time Out" for one second, clears the text and stops; it does not open
// the result, which is left to Show.
Routine EventCatRace::CountDown() {
    while (true) {
        const CatRace race = Race();
        if (!race.IsRunning()) co_return;
        const std::string text = race.CountdownText();
        SetText(textTimerEvent, text.empty() ? "Time Out" : text);
        if (text.empty()) {
            co_await RealSeconds{1.0f};
            SetText(textTimerEvent, "");
            co_return;
        }
        co_await RealSeconds{1.0f};
    }
}

void EventCatRace::RefreshRaceButtons() {
    GUIManagerBase* m = GUIManagerBase::Instance();
    // The menu is hidden and shown again to make it redraw, and only if it is up, so that a
    // refresh never opens it.
    if (m && m->IsShowed(GUIName::GUI_MainMenuHandler)) {
        m->HideGUI(GUIName::GUI_MainMenuHandler);
        m->ShowGUI(GUIName::GUI_MainMenuHandler);
    }
    if (RefreshResultScreen) RefreshResultScreen();
}

void EventCatRace::ClickPlay() {
    PlayPressSound();
    Hide();
    GameplayHost::Current().PlayGame();
}

void EventCatRace::ClickClosePopup() {
    PlayPressSound();
    Hide();
}

// Only swaps the result view for the reward view. The race is not touched until one of the claim
// buttons is pressed.
void EventCatRace::ClickNextisWin() {
    PlayPressSound();
    SetActive(Reward, true);
    SetActive(ResultWin, false);
    HideMREC();
}

void EventCatRace::ClickNextisLose() {
    PlayPressSound();
    Hide();
    // The race is closed before the refresh, so that the redrawn screens find it closed.
    Race().CloseLost();
    RefreshRaceButtons();
    HideMREC();
}

// Takes the plain reward of 50 coins. The popup closes whether or not Claim pays, but the other
// screens are redrawn only when it did.
void EventCatRace::ClickClaim() {
    PlayPressSound();
    BonusCoin = 50;
    SetText(textCoinPlus, "+50");
    const bool paid = Race().Claim(BonusCoin);
    Hide();
    if (paid) RefreshRaceButtons();
    HideMREC();
}

void EventCatRace::OnClickClaimX2() {
    PlayPressSound();
    // The callback may run after this screen is gone, so it holds a handle and not a bare pointer.
    Handle<EventCatRace> self(this);
    Hide();
    HideMREC();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;  // no advert service: the race stays open to be claimed
    ads->ShowRewardVideoAds(
        [self](bool success, const std::string&) {
            // A failed or skipped video pays nothing; the race stays open to be claimed.
            if (!success) return;
            // The race is built again here, not carried over from the press, so the claim works on
            // the player's data as it stands when the video ends and does not need the screen to
            // exist.
            GameConfigManager& configs = *GameConfigManager::Instance();
            CatRace race(*UserDataService::Instance(), configs.RacingAvatarConfig, configs.RacingSkillConfig);
            // A refused claim stops here, before the event, the sound and the refresh.
            if (!race.Claim(100)) return;
            FireEventManager::X2CoinEndgame();
            PlayPressSound();
            if (EventCatRace* screen = self.Get()) {
                screen->BonusCoin = 100;
                SetText(screen->textCoinPlus, "+100");
            }
            RefreshRaceButtons();
        },
        "ClaimX2Coin");
}

void EventCatRace::OnClickOpenGuide() {
    PlayPressSound();
    SetActive(Guide, true);
    ShowMREC();
}

void EventCatRace::OnClickCloseGuilde() {
    PlayPressSound();
    SetActive(Guide, false);
    HideMREC();
}

}  // namespace wf
