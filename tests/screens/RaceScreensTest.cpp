// The race screen and the race tutorial over a real record, the shipped race tables and a set
// clock: what each view shows, what its buttons pay, and that a damaged stored race is survived.

#include <chrono>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "race/CatRace.h"
#include "screens/map/MainMenu.h"
#include "screens/race/EventCatRace.h"
#include "screens/race/EventCatRaceTutorial.h"
#include "screens/race/RaceHooks.h"
#include "screens/result/ResultScreen.h"
#include "services/ServicesSettings.h"
#include "services/ads/AdsManager.h"

namespace wf {
namespace {

using namespace std::chrono_literals;

// Runs the race screens against a live user record and a clock the tests set themselves. RaceAt
// starts a race and writes the four counts straight into the record, a test then moves the clock
// from the shared start time, and ShowRace opens the view that reads both. Checks go two ways:
// what the view's fields show, and what a button press left behind in the record. The race's state
// sits in the record and not in the screen, which is why showings can be repeated and a race can
// be picked up after a restart. Hooks, settings and the clock are static, so whatever sets them
// puts them back.
class RaceScreens : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // A fixed seed makes random draws repeat from run to run.
        Random::Seed(7);
        // The parse result is dereferenced unchecked, so this text has to stay in a form that
        // DateTimeText reads.
        start = *DateTimeText::Parse("2026-12-23 10:00:00");
        DateTimeText::SetClock(start);
        AddScreen(GUIName::GUI_EventCatRaceHandler, "EventCatRaceHandler", "EventCatRace");
    }
    void TearDown() override {
        // The clock is shared by the whole process; left set, it would carry this date into later
        // tests.
        DateTimeText::ResetClock();
        ScreensTest::TearDown();
    }
    // Built afresh over the record and the two tables on each call. A temporary is enough to start
    // a race, because the outcome is read back through users.
    CatRace Race() { return CatRace(*users, configs->RacingAvatarConfig, configs->RacingSkillConfig); }
    // A running race at these counts (opponents 1-3, player); opponents that never move.
    void RaceAt(float b1, float b2, float b3, float player) {
        // StartEvent comes first so that it cannot overwrite the bot types and counts written
        // below. It takes the start time from the clock, so a test sets the clock to the wanted
        // start before calling RaceAt.
        Race().StartEvent();
        UserData& r = *users->UserData();
        r.typeBot1 = r.typeBot2 = r.typeBot3 = BotType::None;
        r.countEventBot1 = b1, r.countEventBot2 = b2, r.countEventBot3 = b3, r.countEventToUser = player;
    }
    // The function returns a value, and gtest's ASSERT macros need a void function, so a failed
    // showing is recorded with EXPECT and the caller checks the pointer for null.
    EventCatRace* ShowRace() {
        EXPECT_TRUE(manager->ShowGUI(GUIName::GUI_EventCatRaceHandler));
        engine->RunFrames(1);
        return manager->GetGUI<EventCatRace>(GUIName::GUI_EventCatRaceHandler);
    }
    // An empty handle counts as not active. A true answer therefore proves the object exists,
    // while a false one may also mean that it is missing.
    static bool Active(const Handle<GameObject>& o) { return o && o->activeSelf(); }
    static bool Active(const Handle<Button>& b) { return b && b->gameObject().activeSelf(); }
    // Counts the owned boosters of all kinds together, so a test need not know which kind a win
    // paid out.
    int Boosters() const { return static_cast<int>(users->UserData()->ListSkill.size()); }

    // The moment races start at; tests write later times as offsets from it.
    DateTime start;
};

TEST_F(RaceScreens, ARunningRaceShowsLanesCountdownAndPlay) {
    // Lanes are the count divided by 200: 20 gives 0.1, 100 gives 0.5 and 150 gives 0.75.
    RaceAt(20, 100, 0, 150);
    // Written after RaceAt, so starting the race cannot replace the name that the sprite path is
    // built from.
    users->UserData()->avtBot2 = "dog";
    // The race lasts three hours, so 1:02:03 after the start leaves 1:57:57 on the countdown.
    DateTimeText::SetClock(start + 1h + 2min + 3s);
    EventCatRace* screen = ShowRace();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->RacingLaneBot1->value(), 0.1f);
    EXPECT_FLOAT_EQ(screen->RacingLaneBot2->value(), 0.5f);
    EXPECT_FLOAT_EQ(screen->RacingLaneUser->value(), 0.75f);
    EXPECT_EQ(screen->AvtBot2->sprite, "Sprites/Race/avatar_dog");
    EXPECT_FALSE(Active(screen->ObjName)) << "the name tag hides from 0.7 of the lane";
    EXPECT_EQ(screen->textTimerEvent->text, "01:57:57");
    EXPECT_TRUE(Active(screen->btnPlay));
    EXPECT_FALSE(Active(screen->ResultWin));
    EXPECT_FALSE(Active(screen->Reward));
}

// Each ending as the screen shows it, and what a second showing adds (nothing).
TEST_F(RaceScreens, EachEndingShowsItsRankingAndPaysTheWinnerOnce) {
    struct Case {
        const char* name;
        std::vector<float> counts;  // opponents 1-3, player
        // Time from the start of the race to the showing. A count of 200 ends the race early;
        // otherwise three hours do, and exactly three hours already counts as over.
        std::chrono::seconds after;
        bool win;
        const char* first;  // name shown first
    };
    // The first three rows end by count, the last two by time. On time the highest count leads: 90
    // beats 60 for the player, while 95 beats 90 for the second opponent.
    for (const Case& c : std::vector<Case>{{"player first at 200", {120, 60, 10, 200}, 30min, true, "YOU"},
                                           {"opponent first", {205, 60, 10, 150}, 30min, false, "spider"},
                                           {"tie at 200 goes to the opponent", {200, 60, 10, 200}, 30min, false, "spider"},
                                           {"three hours, player ahead", {50, 60, 10, 90}, 3h, true, "YOU"},
                                           {"three hours, opponent ahead", {50, 95, 10, 90}, 3h + 1s, false, "bob"}}) {
        SCOPED_TRACE(c.name);
        // The last case left the clock late, so it goes back before the race starts. Without this
        // the fifth race would start at three hours and be one second old when shown, with nobody
        // at 200.
        DateTimeText::SetClock(start);
        RaceAt(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
        UserData& r = *users->UserData();
        // Opponents are listed under their avatar names, so fixed names make the expected first
        // place predictable.
        r.avtBot1 = "spider", r.avtBot2 = "bob", r.avtBot3 = "dog";
        DateTimeText::SetClock(start + c.after);
        // Taken before the showing, because opening the screen on a won race is what pays the two
        // boosters; no button is needed.
        const int boosters = Boosters();
        EventCatRace* screen = ShowRace();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(Active(screen->ResultWin));
        EXPECT_FALSE(Active(screen->btnPlay));
        EXPECT_EQ(Active(screen->IsWin), c.win);
        EXPECT_EQ(Active(screen->IsLose), !c.win);
        EXPECT_EQ(Active(screen->btnNext_Win), c.win);
        EXPECT_EQ(Active(screen->btnNext_Lose), !c.win);
        EXPECT_EQ(screen->NameRank1->text, c.first);
        EXPECT_EQ(Boosters(), boosters + (c.win ? 2 : 0));
        if (c.win) {
            EXPECT_FALSE(screen->SkillName->text.empty());
            // Just the start of the path is checked, since the case does not fix which skill was
            // given.
            EXPECT_NE(screen->IconSkill->sprite.find("Sprites/Race/skill_"), std::string::npos);
        }
        // The hide gets time to finish, so that the next call is a real second showing.
        manager->HideGUI(GUIName::GUI_EventCatRaceHandler);
        engine->RunFrames(30);
        ShowRace();
        EXPECT_EQ(Boosters(), boosters + (c.win ? 2 : 0)) << "a second showing pays nothing";
        // Close it, so the next case starts from a closed race.
        if (c.win) {
            // A winner leaves in two steps: Next opens the reward panel, and the claim there
            // closes the race. A loser's Next closes it directly. The presses go through the
            // pointer from the first showing, so they rely on the manager reusing the same screen
            // object.
            screen->btnNext_Win->Press();
            EXPECT_TRUE(Active(screen->Reward));
            screen->btnNextClaim->Press();
        } else {
            screen->btnNext_Lose->Press();
        }
        EXPECT_FALSE(users->isActiveEventCatRace());
        engine->RunFrames(30);
    }
}

TEST_F(RaceScreens, TheClaimPaysFiftyOrAHundredAfterAWatchedVideoAndNothingForAFailedOne) {
    struct Case {
        const char* name;
        bool video;
        int adsSwitch;  // the developer switch: 0 plays every video as watched
        // Coins added by the first press. The closed field tells whether that press also ended the
        // race.
        int coins;
        bool closed;
    };
    for (const Case& c : std::vector<Case>{{"claim", false, 1, 50, true},
                                           {"video watched", true, 0, 100, true},
                                           {"no video to show", true, 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        // With house adverts offline and the switch at 1 there is nothing to play, which makes the
        // third case's video fail. Switch 0 gets round that and counts the video as watched.
        ServicesSettings::SetHouseAdFill(HouseAdFill::Offline);
        PlayerPrefsHelper::SetInt(AdsManager::GameConfig_EnableAds, c.adsSwitch);
        // The player already stands at 200, so the race is won without moving the clock.
        RaceAt(10, 10, 10, 200);
        // The balance runs on from case to case, so the checks compare the gain and not a fixed
        // total.
        const int coins = users->UserData()->CurrentCoin;
        EventCatRace* screen = ShowRace();
        ASSERT_NE(screen, nullptr);
        screen->btnNext_Win->Press();
        (c.video ? screen->btnClaimX2 : screen->btnNextClaim)->Press();
        // Long enough for a house video to play out or fail.
        engine->RunFrames(60 * 30);
        EXPECT_EQ(users->UserData()->CurrentCoin, coins + c.coins);
        EXPECT_EQ(!users->isActiveEventCatRace(), c.closed);
        // The screen goes away even when the video failed. The race is then still active in the
        // record, which is why it can be shown again below.
        EXPECT_FALSE(manager->IsShowed(GUIName::GUI_EventCatRaceHandler));
        if (!c.closed) {
            // The race stays open: claimed again, it pays once.
            screen = ShowRace();
            screen->btnNext_Win->Press();
            screen->btnNextClaim->Press();
            // The second press finds the race closed, so the total gain stays at 50 and does not
            // reach 100.
            screen->btnNextClaim->Press();
            EXPECT_EQ(users->UserData()->CurrentCoin, coins + 50);
            EXPECT_FALSE(users->isActiveEventCatRace());
        }
        engine->RunFrames(30);
    }
    // Drops the advert setting forced inside the loop, so that later tests start from the loaded
    // settings.
    ServicesSettings::Reload();
}

// A won level moves a running race on by the player's step; once the race is over by time it
// stands still, so a late win cannot turn its result round.
TEST_F(RaceScreens, AWonLevelCountsOnlyWhileTheRaceRuns) {
    InstallRaceHooks();
    RaceAt(0, 0, 0, 50);
    // Called directly, as the result screen would after a won level. The step is 5, taking the
    // player from 50 to 55.
    ResultScreen::Hooks.UpdateCount();
    EXPECT_EQ(users->UserData()->countEventToUser, 55);
    DateTimeText::SetClock(start + CatRace::Length + 1min);
    ResultScreen::Hooks.UpdateCount();
    EXPECT_EQ(users->UserData()->countEventToUser, 55) << "an over race stands still";
    // Hooks is static and would otherwise stay installed for the tests that follow.
    ResultScreen::Hooks = {};
}

// The result screen's race button carries the race's countdown while it runs, and goes once the
// race is closed on its screen.
TEST_F(RaceScreens, TheResultScreensRaceButtonCountsDownUntilTheRaceIsClosed) {
    InstallRaceHooks();
    AddScreen(GUIName::GUI_ResultScreenHandler, "ResultScreenHandler", "ResultScreen");
    RaceAt(0, 0, 0, 50);
    // One hour of the three has gone, which gives the 02:00:00 expected below.
    DateTimeText::SetClock(start + 1h);
    ResultScreenData data;
    // A lost level is enough: the race button depends on the race and not on the level's result.
    data.IsWin = false;
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_ResultScreenHandler, {data}));
    engine->RunFrames(1);
    auto* result = manager->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Active(result->btnShowEventCatRace));
    ASSERT_TRUE(result->textCountDownCatRace);
    EXPECT_EQ(result->textCountDownCatRace->text, "02:00:00");
    users->UserData()->isActiveEventCatRace = false;  // as closing the race on its screen leaves it
    // Run while the result screen is still showing, so the button has to go without the screen
    // being opened again.
    EventCatRace::RefreshResultScreen();
    EXPECT_FALSE(Active(result->btnShowEventCatRace));
    ResultScreen::Hooks = {};
    // This callback is separate from Hooks, so clearing Hooks does not clear it.
    EventCatRace::RefreshResultScreen = nullptr;
}

TEST_F(RaceScreens, ARaceStoredBeforeARestartShowsTheSame) {
    RaceAt(35, 40, 45, 60);
    users->UserData()->avtBot3 = "bob";
    // A forced save that must succeed, since the restarted game reads the race back from storage.
    ASSERT_TRUE(users->Save(true));
    DateTimeText::SetClock(start + 20min);
    // The next run of the game on the same data.
    engine.reset();
    // The old engine is destroyed before this one is built. Assigning over it directly would
    // construct the new engine while the old one was still alive.
    engine = std::make_unique<Engine>(Options());
    // The fixture's pointers were obtained under the old engine, so users, configs and manager are
    // all fetched or built again before ShowRace uses them.
    users = UserDataService::Instance();
    users->StartCoroutine(users->Init());
    engine->RunFrames(1);
    configs = GameConfigManager::Instance();
    configs->LoadPackagedTables();
    manager = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    // The new manager has no handlers yet; the list is sized by the number of screen ids before
    // the race screen is registered again.
    manager->listHandler.resize(GUIName::Count);
    AddScreen(GUIName::GUI_EventCatRaceHandler, "EventCatRaceHandler", "EventCatRace");
    EventCatRace* screen = ShowRace();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(users->isActiveEventCatRace());
    EXPECT_FLOAT_EQ(screen->RacingLaneBot3->value(), 45.0f / 200);
    EXPECT_FLOAT_EQ(screen->RacingLaneUser->value(), 60.0f / 200);
    EXPECT_EQ(screen->AvtBot3->sprite, "Sprites/Race/avatar_bob");
    EXPECT_EQ(screen->textTimerEvent->text, "02:40:00");
    EXPECT_TRUE(Active(screen->btnPlay));
}

TEST_F(RaceScreens, ADamagedStoredRaceIsShownRepairedAndKeepsCoinsAndLevels) {
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it has to be removed before the test
    // returns.
    const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    RaceAt(-40, 30, 30, 50);
    UserData& r = *users->UserData();
    // A name the avatar table does not hold. The lane and the picture are repaired on showing,
    // without closing the race.
    r.avtBot2 = "unicorn";
    r.CurrentCoin = 321;
    r.CurrentLevel = 12;
    EventCatRace* screen = ShowRace();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->RacingLaneBot1->value(), 0) << "a negative count reads as 0";
    EXPECT_EQ(screen->AvtBot2->sprite.find("unicorn"), std::string::npos);
    EXPECT_FALSE(screen->AvtBot2->sprite.empty()) << "the table's first avatar stands in";

    // A start that does not read resets the race; the screen still opens.
    manager->HideGUI(GUIName::GUI_EventCatRaceHandler);
    engine->RunFrames(30);
    users->UserData()->SaveStartTimeEvent = "not a time";
    // The start text was changed behind the service's back, so the service is told to take it up
    // before the screen opens.
    users->RefreshEventStartTime();
    ShowRace();
    EXPECT_FALSE(users->isActiveEventCatRace());
    EXPECT_EQ(users->UserData()->CurrentCoin, 321);
    EXPECT_EQ(users->UserData()->CurrentLevel, 12);
    EXPECT_FALSE(errors.empty());
    Log::RemoveSink(sink);
}

TEST_F(RaceScreens, TheMapShowsNoRaceButtonForARaceWhoseStartDoesNotRead) {
    UseLevels(10);
    AddScreen(GUIName::GUI_MainMenuHandler, "MainMenuHandler", "MainMenu");
    RaceAt(10, 10, 10, 10);
    // Spoilt before the map is first shown and with no refresh asked for, so showing the map has
    // to cope with it unaided.
    users->UserData()->SaveStartTimeEvent = "not a time";
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_MainMenuHandler));
    auto* map = manager->GetGUI<MainMenu>(GUIName::GUI_MainMenuHandler);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(users->isActiveEventCatRace());
    EXPECT_FALSE(Active(map->btnShowEventCatRace));
}

// The tutorial over the map with its race button: step 2's copy of the button ends it.
TEST_F(RaceScreens, TheTutorialsCopiedRaceButtonEndsItAndOpensTheRace) {
    UseLevels(10);
    AddScreen(GUIName::GUI_MainMenuHandler, "MainMenuHandler", "MainMenu");
    AddScreen(GUIName::GUI_EventCatRaceTutorialHandler, "EventCatRaceTutorialHandler", "EventCatRaceTutorial");
    // As after a first win: the race started and the map shows its button.
    RaceAt(0, 0, 0, 0);
    // The map opens while the race is active, so its button is there to copy. The race is switched
    // off afterwards, so that an active race at the end can come only from the close action.
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_MainMenuHandler));
    users->SetIsActiveEventCatRace(false);  // the tutorial's close action sets it
    int closed = 0;
    std::function<void()> onClose = [&closed, this] {
        ++closed;
        users->SetIsActiveEventCatRace(true);
    };
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_EventCatRaceTutorialHandler, {onClose}));
    engine->RunFrames(30);
    auto* tutorial = manager->GetGUI<EventCatRaceTutorial>(GUIName::GUI_EventCatRaceTutorialHandler);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->currentStep, EventCatRaceTutorial::CurrentStep::Step_1);
    // Step 2 hides Next and leaves the copied button as the way on.
    tutorial->btnNext->Press();
    EXPECT_EQ(tutorial->currentStep, EventCatRaceTutorial::CurrentStep::Step_2);
    GameObject* copy = tutorial->cloneObjectTransform.Get();
    ASSERT_NE(copy, nullptr) << "the map's race button is copied above the overlay";
    EXPECT_FALSE(tutorial->btnNext->gameObject().activeSelf());
    // The copy carries a Button of its own, and pressing it runs the close action once. The raw
    // pointer is not used after this, because the copy is destroyed; the handle below reads as
    // empty instead.
    copy->GetComponent<Button>()->Press();
    engine->RunFrames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(users->isActiveEventCatRace());
    EXPECT_FALSE(tutorial->cloneObjectTransform) << "the copy is gone";
    EXPECT_FALSE(manager->IsShowed(GUIName::GUI_EventCatRaceTutorialHandler));
}

}  // namespace
}  // namespace wf
