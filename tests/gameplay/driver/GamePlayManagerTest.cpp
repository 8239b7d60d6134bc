/*
 * Plays small made-up levels through the driver and checks its clock, its states, the camera and
 * maps, and the screens it asks for. A test describes the level with UseLevel, which must come
 * before StartLevel because Init builds from that configuration. It then runs game time and calls
 * Process with true or false in the referee's place to report a win or a loss. Late moments of the
 * clock are reached by writing GameTime directly instead of waiting. Screens are read back from
 * the recorder, and callbacks in their parameters are called as the player's buttons would.
 */
#include "gameplay/driver/GamePlayManager.h"

#include <any>
#include <cmath>
#include <fstream>

#include "DriverFixture.h"
#include "engine/ui/Text.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/ResultScreenData.h"
#include "gameplay/driver/StoryScreenData.h"
#include "gameplay/hud/MapProblemBoard.h"
#include "gameplay/hud/UIGamePlay.h"

namespace wf {
namespace {

using test::DriverTest;

TEST_F(DriverTest, TheClockStartsAtTheLastSubLevelsTimerAndKeepsRunningAcrossSubLevels) {
    UseLevel({60, 90});
    ASSERT_NE(StartLevel(), nullptr);
    ASSERT_EQ(driver->CurState(), GameState::Playing);
    // The clock takes 90, the last entry, not the 60 of the sub-level being played.
    EXPECT_FLOAT_EQ(driver->GameTime, 90);
    EXPECT_FLOAT_EQ(driver->TotalTime, 90);

    RunSeconds(1);
    // Process leaves the driver in the End state, so the wait below is for the next sub-level's
    // play. After 1 s the clock is near 89: a reset to 90 would break the upper bound below, and
    // one to 60 the lower.
    driver->Process(true);
    ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 5));
    EXPECT_EQ(users->SubLevel(), 1);
    EXPECT_GT(driver->GameTime, 88) << "winning sub-level 0 does not set the clock again";
    EXPECT_LT(driver->GameTime, 89.1f);
}

TEST_F(DriverTest, AddedTimeStartsFromZeroBelowZeroAndResetsTheWarning) {
    UseLevel({60});
    ASSERT_NE(StartLevel(), nullptr);
    UIGamePlay* ui = driver->GameUI.Get();
    ASSERT_NE(ui, nullptr);
    struct Case {
        float shown, expected;
    };
    // A clock that has run past zero counts as zero, so -0.3 gives 180 and not 179.7, while 4
    // gives 4 + 180 = 184.
    for (auto [shown, expected] : std::vector<Case>{{-0.3f, 180}, {4, 184}}) {
        driver->GameTime = shown;
        // Starts the warning so that the flag and the text colour have something to be reset from.
        ui->SetAnimTimerEnd();
        driver->SetPauseGame();
        driver->SetAddMoreTime(180);
        EXPECT_FLOAT_EQ(driver->GameTime, expected) << "shown " << shown;
        EXPECT_EQ(driver->CurState(), GameState::Playing);
        EXPECT_FALSE(ui->isAnimTimer);
        EXPECT_EQ(ui->textTimer->color, (Color{1, 1, 1, 1}));
    }
}

TEST_F(DriverTest, TheIdleTickSoundsEveryThirtySecondsWhileMoreThanSixAreLeft) {
    UseLevel({200});
    ASSERT_NE(StartLevel(), nullptr);
    // Drops the idle time gathered while the level was starting, so the runs below end at 29.5,
    // 30.5 and 60.5 s of idleness, half a second either side of the first tick and just past the
    // second.
    driver->noActionTime = 0;
    RunSeconds(29.5f);
    EXPECT_EQ(Count("noAction"), 0);
    RunSeconds(1);
    EXPECT_EQ(Count("noAction"), 1);
    RunSeconds(30);
    EXPECT_EQ(Count("noAction"), 2) << "again after each further 30 s";

    // Idle long enough, but only 6 s left: no tick.
    driver->GameTime = 6.01f;
    // Both values start 0.01 s from their limits, so within the next 0.1 s the idle time passes 30
    // while the clock is already at or below 6.
    driver->noActionTime = 29.99f;
    RunSeconds(0.1f);
    EXPECT_EQ(Count("noAction"), 2);
}

TEST_F(DriverTest, TheWarningStartsOnceAndTimeRunningOutPausesOnce) {
    UseLevel({60});
    ASSERT_NE(StartLevel(), nullptr);
    UIGamePlay* ui = driver->GameUI.Get();
    // 0.1 s later the clock is near 5.3, still above the limit; another 0.2 s takes it to about
    // 5.1, below it.
    driver->GameTime = 5.4f;
    RunSeconds(0.1f);
    EXPECT_FALSE(ui->isAnimTimer) << "above 5.25 s";
    RunSeconds(0.2f);
    ASSERT_TRUE(ui->isAnimTimer);
    // Kept to compare by identity: a warning restarted on a later frame would put a different
    // tween here.
    TweenPtr first = ui->animTimer;
    RunSeconds(1);
    EXPECT_EQ(ui->animTimer, first) << "requested every frame, started once";
    EXPECT_LT(ui->textTimer->color.g, 0.5f) << "turning red";

    ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Pausing; }, 6));
    EXPECT_LE(driver->GameTime, 0);
    // The last frame can carry the clock slightly below zero, so the value is remembered instead
    // of being compared with 0; the label still reads 00:00.
    const float frozen = driver->GameTime;
    RunSeconds(2);
    EXPECT_EQ(Screens().CountOf(GUIName::GUI_OutOfTimePopupHandler), 1);
    EXPECT_FLOAT_EQ(driver->GameTime, frozen) << "the clock only runs while playing";
    EXPECT_EQ(Screens().Showing(), GUIName::GUI_OutOfTimePopupHandler);
    EXPECT_EQ(ui->textTimer->text, "00:00");
}

TEST_F(DriverTest, SettingTheSameStateWritesNothing) {
    UseLevel({60});
    ASSERT_NE(StartLevel(), nullptr);
    int raised = 0;
    driver->OnGameStateChanged.AddListener([&](GameState) { ++raised; });
    // Compared with an earlier count, because starting the level has already put the driver into
    // Playing.
    const int before = Count("CurState:: Playing");
    driver->SetCurState(GameState::Playing);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Count("CurState:: Playing"), before);
    driver->SetCurState(GameState::Pausing);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Count("CurState:: Pausing"), 1);
}

TEST_F(DriverTest, AThreeSubLevelLevelPlaysToItsEndWithTheCameraAtEachMap) {
    UseLevel({60, 60, 60});
    ASSERT_NE(StartLevel(), nullptr);
    ASSERT_EQ(driver->ListLevel().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(driver->ListLevel()[i]->transform().position().x, 15.0f * i);
    // Three sub-levels have two moves between them, so two arrivals are expected; winning the last
    // one leads to the result screen and raises none.
    int arrivals = 0;
    driver->NexSublevelEvent.AddListener([&](GamePlayManager* sender) {
        EXPECT_EQ(sender, driver);
        ++arrivals;
    });

    for (int i = 0; i < 3; ++i) {
        // Waits for the camera to reach this map, at x = 0, 15 and 30 in turn, before checking the
        // state.
        ASSERT_TRUE(RunUntil([&] { return std::abs(CameraX() - 15.0f * i) < 1e-3f; }, 5)) << "sub-level " << i;
        ASSERT_EQ(driver->CurState(), GameState::Playing) << "sub-level " << i;
        EXPECT_EQ(driver->CurrentLEvelControl(), driver->ListLevel()[i].Get());
        EXPECT_EQ(users->SubLevel(), i);
        RunSeconds(3.1f);  // the map left behind is put away 3 s after the switch
        // Exactly the current map may be active: those already won are put away, and those to come
        // are not shown yet.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(driver->ListLevel()[j]->gameObject().activeSelf(), j == i) << "map " << j << " at " << i;
        driver->Process(true);
        EXPECT_EQ(driver->CurState(), GameState::End);
    }
    EXPECT_EQ(arrivals, 2);
    EXPECT_TRUE(driver->IsEndLevel());

    ASSERT_TRUE(RunUntil([&] { return Screens().CountOf(GUIName::GUI_ResultScreenHandler) > 0; }, 6));
    const auto& request = Screens().requests().back();
    ASSERT_EQ(request.parameter.size(), 1u);
    // The pointer form of any_cast gives nullptr for another type, so a wrong parameter fails the
    // assertion below instead of throwing.
    const auto* data = std::any_cast<ResultScreenData>(&request.parameter.front());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsWin);
    EXPECT_TRUE(data->NextEvent && data->RetryEvent);
    EXPECT_EQ(driver->CurState(), GameState::End);
    EXPECT_EQ(users->CurrentLevel(), 2) << "the record names the next level";
    EXPECT_EQ(users->SubLevel(), 0);
}

TEST_F(DriverTest, AStoryChapterOnTheLastSubLevelLeadsToTheResultScreenAfterItsContinue) {
    UseLevel({60});
    // The level has a single sub-level, 0, which is therefore also its last, so the chapter stands
    // between the win and the result screen.
    configs->StoryConfig.ListStoryChapter = {{1, 0, "story", "Sprites/story"}};
    ASSERT_NE(StartLevel(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 3));
    driver->Process(true);
    ASSERT_TRUE(RunUntil([&] { return Screens().CountOf(GUIName::GUI_StoryScreenHandler) == 1; }, 1));
    RunSeconds(4);
    EXPECT_EQ(Screens().CountOf(GUIName::GUI_ResultScreenHandler), 0) << "the story is still being read";
    // The record moves on to level 2 only after Continue, so it must still name level 1 while the
    // story is open.
    EXPECT_EQ(users->CurrentLevel(), 1);

    // The search relies on the count of 1 checked above; without such a request the pointer would
    // stay null and be followed below.
    const test::ScreenRecorder::Request* story = nullptr;
    for (const auto& r : Screens().requests())
        if (r.screen == GUIName::GUI_StoryScreenHandler) story = &r;
    const auto* data = std::any_cast<StoryScreenData>(&story->parameter.front());
    ASSERT_TRUE(data && data->ContinueAction);
    // Stands for the player pressing Continue; nothing else in this test moves the driver past the
    // story.
    data->ContinueAction();
    ASSERT_TRUE(RunUntil([&] { return Screens().CountOf(GUIName::GUI_ResultScreenHandler) == 1; }, 6));
    const auto* result = std::any_cast<ResultScreenData>(&Screens().requests().back().parameter.front());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsWin);
    EXPECT_EQ(users->CurrentLevel(), 2);
}

TEST_F(DriverTest, ALostSubLevelShowsTheLoseResultTwoAndAHalfSecondsLater) {
    UseLevel({60, 60});
    ASSERT_NE(StartLevel(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return std::abs(CameraX()) < 1e-3f && driver->CurState() == GameState::Playing; }, 3));
    driver->Process(false);
    // The checks at 2.4 s and 2.6 s bracket the delay of 2.5 s from both sides.
    RunSeconds(2.4f);
    EXPECT_EQ(Screens().CountOf(GUIName::GUI_ResultScreenHandler), 0);
    RunSeconds(0.2f);
    ASSERT_EQ(Screens().CountOf(GUIName::GUI_ResultScreenHandler), 1);
    const auto* data = std::any_cast<ResultScreenData>(&Screens().requests().back().parameter.front());
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsWin);
    EXPECT_EQ(users->CurrentLevel(), 1);
    EXPECT_FALSE(driver->IsEndLevel());
}

TEST_F(DriverTest, ReloadingASubLevelRebuildsItsMapAndResetsTheClock) {
    UseLevel({60, 90});
    ASSERT_NE(StartLevel(), nullptr);
    driver->Process(true);
    ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 5));
    ASSERT_EQ(users->SubLevel(), 1);
    LevelManager* old = driver->CurrentLEvelControl();
    // The handle becomes empty when its object is destroyed, which makes it fit to check after the
    // reload; the plain pointer is not used again.
    Handle<GameObject> oldMap(&old->gameObject());
    // Far from the sub-level's Timer of 90, so a clock that was merely left running could not pass
    // the check below.
    driver->GameTime = 12;

    // The hint booster reloads from a paused game.
    driver->SetPauseGame();
    driver->ReloadSublevel();
    ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 5));
    EXPECT_FALSE(oldMap) << "the old map is destroyed";
    // Still two entries: the rebuilt map takes the place of the old one in the list and keeps its
    // index and its position at x = 15.
    ASSERT_EQ(driver->ListLevel().size(), 2u);
    LevelManager* rebuilt = driver->ListLevel().back().Get();
    EXPECT_EQ(driver->CurrentLEvelControl(), rebuilt);
    EXPECT_EQ(rebuilt->subLevel, 1);
    EXPECT_FLOAT_EQ(rebuilt->transform().position().x, 15);
    EXPECT_GT(driver->GameTime, 89.9f) << "the rebuilt sub-level's Timer";
    EXPECT_NEAR(CameraX(), 15, 1e-3f);
    EXPECT_TRUE(Logged("Show_tutorial_hint"));
    EXPECT_EQ(Screens().CountOf(GUIName::GUI_TutorialMapHandler), 1);
    EXPECT_EQ(Screens().CountOf(GUIName::GUI_LoadingHandler), 1);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_LoadingHandler));
}

TEST_F(DriverTest, AMapThatDoesNotBuildIsShownAndNotPlayed) {
    // The text stops in the middle of a tag, so it is not well-formed XML. The inner braces end
    // the stream's life at once, which writes the file out before the driver reads it.
    const auto broken = dir / "Broken.drawio";
    { std::ofstream(broken) << "<mxfile><diagram><mxGraphModel><root><object id=\"a\" prefab=\"Cat\"><mxCell"; }
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(GamePlayManager&)> beforeInit;
        const char* shows;
    };
    // The first case fails on the map's name. The second keeps a packaged name, so its failure has
    // to come from the file handed to the driver before Init.
    const std::vector<Case> cases = {
        {"not packaged", [&] { UseLevel({60}, "NoSuchDiagram"); }, nullptr, "is not packaged"},
        {"malformed file", [&] { UseLevel({60}); },
         [&](GamePlayManager& d) { d.PlayDiagramFile(broken); }, "does not build"},
    };
    for (auto& c : cases) {
        c.arrange();
        ASSERT_NE(StartLevel(c.beforeInit), nullptr) << c.name;
        MapProblemBoard* board = driver->ProblemBoard.Get();
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->IsShowing()) << c.name;
        EXPECT_NE(board->Shown().find(c.shows), std::string::npos) << c.name << ": " << board->Shown();
        EXPECT_NE(driver->CurState(), GameState::Playing) << c.name;
        RunSeconds(1);
        EXPECT_FALSE(errors.empty());
        // The frame lets the destruction take effect, so that the next case's StartLevel finds the
        // driver of its own scene through Instance().
        Destroy(&driver->gameObject());
        engine->RunFrames(1);
    }
}

}  // namespace
}  // namespace wf
