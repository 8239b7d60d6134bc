#pragma once
// The race screen: four lanes (three opponents and the player), the countdown to the race's end,
// and once the race is over its ranking, the win or lose view and a winner's reward: two boosters
// of a random kind, then 50 coins, or 100 after a rewarded video. The rules are CatRace's; this
// screen only shows them and passes the player's choices on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/screen/GUIBase.h"
#include "player/CaseEvent.h"
#include "race/RankInfor.h"

namespace wf {

class Button;
class CatRace;
class GameObject;
class Image;
class Slider;
class Text;

class EventCatRace : public GUIBase {
  public:
    // The result screen's actions while it opened the race (kept; the screen does not run them).
    struct Data {
        std::function<void()> NextEvent;
        std::function<void()> RetryEvent;
        bool IsWin = false;
    };

    // Called after a claim or a closed lost race so that the result screen redraws its race panel
    // (the result screen sets it; empty when none is there).
    static inline std::function<void()> RefreshResultScreen;

    std::optional<Data> data;
    int BonusCoin = 0;
    CaseEvent myevent = CaseEvent::CaseEasy;
    std::vector<RankInfor> ListRankInfors;

    Handle<Text> textTimerEvent;
    Handle<Slider> RacingLaneUser, RacingLaneBot1, RacingLaneBot2, RacingLaneBot3;
    Handle<Image> AvtUser, AvtBot1, AvtBot2, AvtBot3;
    Handle<Image> Rank1, Rank2, Rank3;
    Handle<Text> NameRank1, NameRank2, NameRank3;
    Handle<Image> IconSkill;
    Handle<Text> SkillName;
    Handle<GameObject> ResultWin, Guide, Reward, IsWin, IsLose, ObjName;
    Handle<Text> textCoinPlus;
    Handle<Button> btnPlay, btnClosePopup, btnOpenInfo, btnScloseInfor, btnClaimX2, btnNext_Win, btnNext_Lose,
        btnNextClaim;
    Handle<GameObject> InforButtonTransform;
    RoutineId TimerCountDown = 0;

    GameObject* GetInforButtonTransform() const { return InforButtonTransform.Get(); }

    bool Show(const GUIParameter& parameter = {}) override;
    void Hide(const GUIParameter& parameter = {}) override;
    void OnBackKeyAndroid() override { ClickClosePopup(); }

    void ClickPlay();
    void ClickClosePopup();
    void ClickNextisWin();
    void ClickNextisLose();
    void ClickClaim();
    void OnClickClaimX2();
    void OnClickOpenGuide();
    void OnClickCloseGuilde();

    void Awake() override;

    static void RegisterType();

  private:
    CatRace Race() const;
    void EndEvent(CatRace& race);
    // Redraws the screens that show the race button once the race is closed.
    static void RefreshRaceButtons();
    Routine CountDown();
    bool wired_ = false;
};

}  // namespace wf
