/*
 * Checks what the play screen shows: the clock text, the sub-level dots and the place of the top
 * bar. The clock is tested as a plain function, while the other tests start a level through the
 * driver and read the interface that comes with it. Wins are reported with Process(true), and the
 * dots are read again once the next sub-level is playing.
 */
#include "gameplay/hud/UIGamePlay.h"

#include "../driver/DriverFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "gameplay/hud/UISubLevel.h"

namespace wf {
namespace {

using test::DriverTest;

TEST(UIGamePlayClock, ShowsMinutesAndSecondsOfATimeSpan) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Part seconds are cut off and not rounded, so 59.99 shows 00:59, and a negative time shows
    // zero. Whole hours are dropped: 3661 seconds is 1 hour, 1 minute and 1 second, shown as
    // 01:01.
    for (auto [seconds, shown] : std::vector<Case>{
             {65, "01:05"}, {125, "02:05"}, {-2, "00:00"}, {59.99f, "00:59"}, {3661, "01:01"}, {0, "00:00"}})
        EXPECT_EQ(UIGamePlay::FormatTimer(seconds), shown) << seconds;
}

TEST_F(DriverTest, TheDotsFollowTheLevelsSubLevels) {
    UseLevel({60, 60, 60});
    ASSERT_NE(StartLevel(), nullptr);
    UIGamePlay* ui = driver->GameUI.Get();
    ASSERT_NE(ui, nullptr);
    // The bar holds five dots whatever the level needs. With three sub-levels, dots 0 to 2 are
    // active and the other two are switched off.
    ASSERT_EQ(ui->listUISubLevel.size(), 5u);
    auto dot = [&](int i) { return ui->listUISubLevel[i].Get(); };
    EXPECT_EQ(ui->textLevel->text, "LEVEL 1");
    EXPECT_EQ(dot(0)->Status, UISubLevelStatus::First);
    EXPECT_EQ(dot(1)->Status, UISubLevelStatus::Middle);
    EXPECT_EQ(dot(2)->Status, UISubLevelStatus::Last);
    EXPECT_EQ(dot(0)->vsStatus->state(), 0);
    EXPECT_EQ(dot(2)->vsStatus->state(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dot(i)->gameObject().activeSelf(), i < 3) << "dot " << i;
    EXPECT_TRUE(dot(0)->goactiveFirst->activeSelf());
    EXPECT_FALSE(dot(2)->goactiveLast->activeSelf());

    for (int won = 1; won <= 2; ++won) {
        driver->Process(true);
        // SubLevel() counts from 0, so it equals the number of wins so far. Waiting for Playing as
        // well keeps the next win from being reported during the change of sub-level.
        ASSERT_TRUE(RunUntil([&] { return users->SubLevel() == won && driver->CurState() == GameState::Playing; }, 5));
    }
    ASSERT_TRUE(RunUntil([&] { return users->SubLevel() == 2 && driver->CurState() == GameState::Playing; }, 8));
    EXPECT_TRUE(dot(2)->goactiveLast->activeSelf()) << "marks follow NexSublevelEvent";
}

TEST_F(DriverTest, ALevelOfOneSubLevelHasOnlyAFirstDot) {
    UseLevel({60});
    ASSERT_NE(StartLevel(), nullptr);
    UIGamePlay* ui = driver->GameUI.Get();
    // The only dot is both first and last here, and First takes precedence.
    EXPECT_EQ(ui->listUISubLevel[0]->Status, UISubLevelStatus::First);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(ui->listUISubLevel[i]->gameObject().activeSelf());
}

// The top bar keeps inside the screen's 48 px side margins and below its 64 px top edge, with a
// hard level's skull or a special level's star on the level board.
TEST_F(DriverTest, TheTopBarKeepsInsideTheMarginsWithItsBadges) {
    struct Case {
        bool hard, special;
    };
    for (auto [hard, special] : std::vector<Case>{{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(hard ? "hard" : special ? "special" : "plain");
        UseLevel({60});
        // The flags are set before StartLevel so that the level board comes up with its badge.
        configs->LevelConfig.LevelDatasConfigs[0].LevelDataConfigs[0].IsHard = hard;
        configs->LevelConfig.LevelDatasConfigs[0].LevelDataConfigs[0].IsSpecial = special;
        ASSERT_NE(StartLevel(), nullptr);
        RunSeconds(0.6f);  // the bar has slid in
        Transform* top = driver->GameUI->gameObject().transform().Find("Content/TopBar");
        ASSERT_NE(top, nullptr);
        int badges = 0;
        for (Graphic* g : top->gameObject().GetComponentsInChildren<Graphic>()) {
            badges += g->gameObject().name() == "Skull" || g->gameObject().name() == "Star";
            const RectTransform& rect = *g->rectTransform();
            const UiRect r = rect.CanvasRect();
            // Canvas y grows upward and screen y downward, so a graphic's top edge is yMax(),
            // which is what the 64 px check uses. These two points serve only for their x, which
            // must lie between 48 and 1080 - 48 = 1032.
            const Vec2 a = UiSystem::Current()->CanvasToScreen(*rect.rootCanvas(), {r.x, r.y});
            const Vec2 b = UiSystem::Current()->CanvasToScreen(*rect.rootCanvas(), {r.xMax(), r.y});
            EXPECT_GE(a.x, 48) << g->gameObject().name();
            EXPECT_LE(b.x, 1080 - 48) << g->gameObject().name();
            EXPECT_GE(UiSystem::Current()->CanvasToScreen(*rect.rootCanvas(), {r.x, r.yMax()}).y, 64) << g->gameObject().name();
        }
        EXPECT_EQ(badges, hard || special ? 1 : 0);
    }
}

}  // namespace
}  // namespace wf
