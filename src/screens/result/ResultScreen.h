#pragma once
// The screen that closes every finished level. A won level shows its title, the bonus bar and the
// next button (2 coins on going on, or the bar's coins instead); a lost one shows the cause of the
// loss, retry, and on a lost second sub-level a re-challenge of it for coins. The record has been
// advanced by the driver before the screen opens; the screen pays and saves.
//
// The race and the rating popup are not part of this screen: it counts the race and starts it
// through Hooks, which the race sets.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "framework/screen/GUIBase.h"
#include "gameplay/driver/ResultScreenData.h"
#include "screens/RewardRequest.h"

namespace wf {

class Button;
class BonusBar;
class Text;

class ResultScreen : public GUIBase {
public:
    using Data = ResultScreenData;
    static constexpr int BaseReward = 2;
    static constexpr int DoubleReward = 4;

    // What the race and the rating offer do at the screen's moments; unset ones do nothing.
    struct RaceHooks {
        std::function<void()> UpdateCount;  // a won level moves the running race on (the player's step too)
        std::function<void()> StartEvent;   // the daily race starts
        std::function<void()> ShowRating;   // the rating popup opens
    };
    static inline RaceHooks Hooks;

    // Layout.
    Handle<GameObject> winGroup, loseGroup;
    std::vector<Handle<GameObject>> listVexLose;  // default, thorn, trash
    Handle<GameObject> winCat;
    Handle<Text> textWin, textCoinPlus, textPrice;
    Handle<Button> btnClaimX2, btnNext, btnNextClaim, btnRetry, btnRechallenge, btnRechallengeUseCoin,
        btnShowEventCatRace, btnHome;
    Handle<Text> textCountDownCatRace;  // on the race button
    Handle<GameObject> myEventCatRace;
    Handle<BonusBar> bonusBar;
    std::vector<Handle<GameObject>> listScale;   // grow in on entry
    std::vector<Handle<Animator>> listMove;      // play "Show" on entry
    std::vector<Handle<GameObject>> listMoveUp;  // rise from below the screen on entry
    int curPrice = 30;

    // Per opening.
    bool isDoubleCoin = false;
    int coinReceive = 0;
    bool isLoseByThorn = false, isLoseByTrash = false;

    bool Show(const GUIParameter& parameter = {}) override;
    void Hide(const GUIParameter& parameter = {}) override;
    bool IsWin() const { return datas.IsWin; }
    // True once a way out (next, retry, re-challenge, home) has been taken: nothing more is paid.
    bool IsLeaving() const { return leaving_; }

    void OnClickNext();
    void OnClickClaimX2();
    void OnClickRetry();
    void OnClickReChallenge();
    void OnClickReChallengeUseCoin();
    void OnClickGiveUp();
    void OnClickHome();
    void ClickShowEventCatRace();
    // Shows the race button with its countdown while a race runs, hides it otherwise.
    void RefreshRaceButton();

    void Awake() override;
    static void RegisterType();

private:
    void RefreshWin();
    void RefreshLose();
    void IsStartEventCatRace();
    void Next();
    void Retry();
    void ReChallengeGranted();
    Routine WinButtons();
    Routine LoseButtons();

    Data datas;
    RewardRequest claimVideo_, rechallengeVideo_;
    RoutineId buttons_ = 0;
    RoutineId countdown_ = 0;
    std::optional<float> textWinPlace_;
    bool leaving_ = false;
    bool wired_ = false;
};

}  // namespace wf
