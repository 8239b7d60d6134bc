/*
 * Runs cat races over a stored player record and checks how they start, score, end, pay out and
 * survive restarts, clock changes and damaged data. The state of a race lives in UserData, so
 * tests build several CatRace objects over one record and write opponents' points and avatars
 * straight into it. Time comes from the fixture's now, which the race reads through a callback. A
 * finished race goes through EndEvent, which ranks the runners and gives the boosters, and then
 * through Claim after a win or CloseLost after a loss.
 */
#include "race/CatRace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "framework/storage/StorageTestFixture.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"

namespace wf {
namespace {

using namespace std::chrono_literals;

// A race over a real player record and the shipped race tables, on a clock the test sets and a
// seeded generator.
class CatRaceTest : public test::StorageTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    // The base set-up comes first because LoadRecord runs a frame on its engine. Seeding before a
    // race is built makes the drawn opponents and steps repeat from run to run.
    void SetUp() override {
        StorageTest::SetUp();
        Random::Seed(2026);
        ASSERT_TRUE(tables.LoadPackagedTables());
        now = *DateTimeText::Parse("2026-12-23 10:00:00");
        LoadRecord();
    }
    // The record as the game loads it at start-up.
    void LoadRecord() {
        // Init is a coroutine, so a frame is run before IsInited is checked. The service is
        // fetched again on each call, so Restart does not keep the pointer taken under the earlier
        // engine.
        users = UserDataService::Instance();
        users->StartCoroutine(users->Init());
        engine->RunFrames(1);
        ASSERT_TRUE(users->IsInited);
    }
    // A second run of the game on the same data.
    void Restart() {
        // The reset is needed because make_unique would otherwise build the second engine while
        // the first is still alive. The clock and the tables belong to the fixture and carry over.
        engine.reset();
        engine = std::make_unique<Engine>(Options());
        LoadRecord();
    }
    CatRace Race() {
        // The lambda reads now at the time of each call, so a test can move the clock under a race
        // it has already built.
        return CatRace(*users, tables.RacingAvatarConfig, tables.RacingSkillConfig, [this] { return now; });
    }
    UserData& Record() { return *users->UserData(); }
    // Counts boosters of all kinds together, so a booster of the wrong kind shows up here even
    // where CountSkillValid for one kind looks right.
    int Boosters() const { return static_cast<int>(users->UserData()->ListSkill.size()); }
    // A running race whose opponents never move.
    CatRace StillRace() {
        // StartEvent is called directly, without the wins a race normally needs. The types are
        // overwritten after it because the start draws them; None has 0 as its single step, so
        // opponents' points change only when a test writes them.
        CatRace race = Race();
        race.StartEvent();
        Record().typeBot1 = Record().typeBot2 = Record().typeBot3 = BotType::None;
        return race;
    }

    GameConfigManager tables;
    UserDataService* users = nullptr;
    DateTime now;
};

TEST_F(CatRaceTest, OpponentStepsFollowTheirStrength) {
    struct Case {
        BotType type;
        std::set<float> steps;
    };
    for (const Case& c : std::vector<Case>{{BotType::BotEasy, {0, 5}},
                                           {BotType::BotNormal, {0, 5, 10}},
                                           {BotType::BotHard, {0, 5, 10}},
                                           {BotType::None, {0}}}) {
        BotEventCatRace bot;
        std::set<float> seen;
        float total = 0;
        // The rarest step, 10 for a normal opponent, has 9 chances in 99 and comes up about 180
        // times in 2000 draws, so the set of seen steps fills up. After each draw count holds that
        // draw's step, which total adds up.
        for (int i = 0; i < 2000; ++i) {
            seen.insert(bot.RandomCountBot(c.type));
            total += bot.count;
        }
        EXPECT_EQ(seen, c.steps) << static_cast<int>(c.type);
        // Means of the step tables: easy 39/99 * 5, normal (40 * 5 + 9 * 10) / 99, hard (50 * 5 + 19 * 10) / 99.
        const float expected = c.type == BotType::BotEasy ? 1.97f : c.type == BotType::BotNormal ? 2.93f
                               : c.type == BotType::BotHard ? 4.44f : 0.0f;
        // The tolerance keeps the strengths apart: easy may reach 2.27, normal spans 2.63 to 3.23
        // and hard begins at 4.14.
        EXPECT_NEAR(total / 2000, expected, 0.3f) << static_cast<int>(c.type);
    }
}

TEST_F(CatRaceTest, TheFirstRaceStartsAtLevelSevenAsTheEasyCase) {
    Record().CurrentLevel = 7;
    bool tutorialBeforeStart = false;
    CatRace race = Race();
    // One win is enough here, with no run of four. The callback runs inside OnLevelWon and sees
    // the first-show flag still unset, so the flag has to be set after it.
    EXPECT_EQ(race.OnLevelWon([&] { tutorialBeforeStart = !users->IsFirstShowEventCatRace(); }),
              CatRace::Started::FirstRace);
    EXPECT_TRUE(tutorialBeforeStart) << "the tutorial opens while the first race is still to come";
    EXPECT_TRUE(race.IsRunning());
    EXPECT_TRUE(Record().isActiveEventCRToDay);
    EXPECT_EQ(Record().myCaseEvent, CaseEvent::CaseEasy);
    // A multiset compares the strengths without regard to which of the three places holds the
    // normal opponent.
    std::multiset<BotType> strengths{Record().typeBot1, Record().typeBot2, Record().typeBot3};
    EXPECT_EQ(strengths, (std::multiset<BotType>{BotType::BotEasy, BotType::BotEasy, BotType::BotNormal}));
    EXPECT_EQ(race.CountdownText(), "03:00:00");
    EXPECT_EQ(Record().SaveStartTimeEvent, "2026-12-23 10:00:00");
    for (const std::string* avatar : {&Record().avtBot1, &Record().avtBot2, &Record().avtBot3})
        EXPECT_NE(tables.RacingAvatarConfig.GetAvartarInforById(*avatar), nullptr) << *avatar;
    // Stored at once: a restart finds the same race, with the steps of the wins since.
    now += 20min;
    // The opponents may step with these wins too, so the whole list is copied before the restart
    // and compared entry by entry afterwards.
    for (int i = 0; i < 3; ++i) race.OnLevelWon();
    const std::vector<RankInfor> before = race.ListRankInfors();
    Restart();
    CatRace again = Race();
    EXPECT_TRUE(again.IsRunning());
    EXPECT_EQ(again.CountdownText(), "02:40:00");
    const std::vector<RankInfor> after = again.ListRankInfors();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].AvartarId, before[i].AvartarId);
        EXPECT_EQ(after[i].PointRank, before[i].PointRank);
    }
    // Three wins at 5 points each.
    EXPECT_EQ(after.back().PointRank, 15);
}

TEST_F(CatRaceTest, ADailyRaceNeedsFourWinsInARowAndANewDay) {
    Record().CurrentLevel = 12;
    // With the first race marked as shown, level 12 falls under the daily rule instead of starting
    // a race on one win.
    users->SetIsFirstShowEventCatRace(true);
    CatRace race = Race();
    race.OnLevelWon();
    race.OnLevelWon();
    race.OnLevelLost();  // the run starts again
    // Had the loss not cleared the two earlier wins, the second win of this loop would have been
    // the fourth and started a race.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(race.OnLevelWon(), CatRace::Started::None);
    EXPECT_EQ(race.OnLevelWon(), CatRace::Started::DailyRace);
    ASSERT_TRUE(race.IsRunning());

    // Closed the same day: four more wins start nothing.
    Record().countEventBot1 = 300;
    // The 300 points put an opponent past the 200 that end a race, so there is a lost race to
    // close.
    race.CloseLost();
    ASSERT_FALSE(race.IsRunning());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(race.OnLevelWon(), CatRace::Started::None);
    // The next day the run counts again.
    now += 24h;
    // Three wins still start nothing, which shows that the four wins of the day before were not
    // saved up for the new day.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(race.OnLevelWon(), CatRace::Started::None);
    EXPECT_EQ(race.OnLevelWon(), CatRace::Started::DailyRace);
}

TEST_F(CatRaceTest, ThePlayerFirstAtTwoHundredWinsTwoBoostersOnceAndClaimsOnce) {
    CatRace race = StillRace();
    // 39 wins make 195 points, one win short of the finish.
    for (int i = 0; i < 39; ++i) race.OnLevelWon();
    EXPECT_FALSE(race.IsOver());
    EXPECT_FALSE(race.Claim(50)) << "nothing to claim while the race runs";
    race.OnLevelWon();
    EXPECT_EQ(Record().countEventToUser, 200);
    ASSERT_TRUE(race.IsOver());
    race.OnLevelWon();
    EXPECT_EQ(Record().countEventToUser, 200) << "the count stops at 200";

    const int coins = users->CurrentCoin();
    CatRace::Outcome outcome = race.EndEvent();
    EXPECT_TRUE(outcome.IsWin);
    EXPECT_TRUE(outcome.ByCount);
    ASSERT_NE(outcome.Reward, nullptr);
    EXPECT_TRUE(outcome.Ranking.front().IsUser);
    EXPECT_EQ(users->CountSkillValid(outcome.Reward->Skill), 2);
    // Shown again, after a restart, with the clock moved back and forth: the same booster, paid once.
    Restart();
    // From 10:00 the clock goes back to 05:00, before the race's start, and then on to 11:00 the
    // next day, long past three hours. Each new race calls EndEvent again, and the count staying
    // at 2 shows that the payment is remembered in the record.
    for (auto shift : {-5h, 30h}) {
        now += shift;
        CatRace::Outcome again = Race().EndEvent();
        ASSERT_NE(again.Reward, nullptr);
        EXPECT_EQ(again.Reward->Id, outcome.Reward->Id);
        EXPECT_EQ(Boosters(), 2);
    }
    CatRace shown = Race();
    // The first claim pays the coins and closes the race; the second finds no running race,
    // returns false and leaves the balance alone.
    EXPECT_TRUE(shown.Claim(100));
    EXPECT_EQ(users->CurrentCoin(), coins + 100);
    EXPECT_FALSE(shown.IsRunning());
    EXPECT_FALSE(shown.Claim(100));
    EXPECT_EQ(users->CurrentCoin(), coins + 100);
    // Reads the stored copy, not the live record, to show that the claim was saved.
    auto stored = StorageDataBase::LoadData<UserData>(UserDataService::USER_DATA_PREF);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isActiveEventCatRace);
    EXPECT_EQ(stored->CurrentCoin, coins + 100);
}

TEST_F(CatRaceTest, AnOpponentFirstOrLevelWithThePlayerWins) {
    struct Case {
        float player, bot1, bot2, bot3;
        std::string winner;
    };
    // In the first case bob leads with 205 to 150. In the second the player and spider both have
    // 200, and the tie goes to the opponent.
    for (const Case& c : std::vector<Case>{{150, 90, 205, 10, "bob"}, {200, 200, 40, 0, "spider"}}) {
        CatRace race = StillRace();
        Record().avtBot1 = "spider";
        Record().avtBot2 = "bob";
        Record().countEventToUser = c.player;
        Record().countEventBot1 = c.bot1;
        Record().countEventBot2 = c.bot2;
        Record().countEventBot3 = c.bot3;
        ASSERT_TRUE(race.IsOver());
        CatRace::Outcome outcome = race.EndEvent();
        EXPECT_FALSE(outcome.IsWin) << c.winner;
        EXPECT_EQ(outcome.Ranking.front().AvartarId, c.winner);
        EXPECT_EQ(outcome.Reward, nullptr);
        EXPECT_FALSE(race.Claim(50));
        race.CloseLost();
        EXPECT_FALSE(race.IsRunning());
    }
    EXPECT_EQ(Boosters(), 0);
}

TEST_F(CatRaceTest, ThreeHoursEndTheRaceAndTheLeaderWinsByTime) {
    CatRace race = StillRace();
    // Ten wins give 50 points, just ahead of the 45 written for the third opponent.
    for (int i = 0; i < 10; ++i) race.OnLevelWon();
    Record().countEventBot3 = 45;
    Record().avtBot3 = Record().avtUser;  // an opponent in the player's colours is still an opponent
    now += 2h + 59min + 59s;
    EXPECT_FALSE(race.IsOver());
    EXPECT_EQ(race.CountdownText(), "00:00:01");
    // The limit is inclusive: the race is over at exactly three hours, not a moment after.
    now += 1s;
    ASSERT_TRUE(race.IsOver());
    EXPECT_EQ(race.CountdownText(), "");
    race.OnLevelWon();
    EXPECT_EQ(Record().countEventToUser, 50) << "an over race stands still";
    CatRace::Outcome outcome = race.EndEvent();
    EXPECT_TRUE(outcome.IsWin);
    EXPECT_FALSE(outcome.ByCount);

    // The same with the opponent ahead: the player's avatar on the winner's line is no win.
    CatRace lost = StillRace();
    Record().avtBot3 = Record().avtUser;
    // Five points beat the player only if StartEvent cleared the 50 left by the race before.
    Record().countEventBot3 = 5;
    now += 3h;
    EXPECT_FALSE(lost.EndEvent().IsWin);
}

TEST_F(CatRaceTest, CountdownText) {
    struct Case {
        std::chrono::milliseconds left;
        const char* text;
    };
    // Part seconds are dropped, not rounded, so 59.5 seconds shows as 59 and anything under a full
    // second, negative times included, gives an empty text.
    for (const Case& c : std::vector<Case>{{3h, "03:00:00"},
                                           {2h + 59min + 59s + 500ms, "02:59:59"},
                                           {61s, "00:01:01"},
                                           {10h + 5min, "10:05:00"},
                                           {999ms, ""},
                                           {0ms, ""},
                                           {-5s, ""}})
        EXPECT_EQ(CatRace::CountdownText(c.left), c.text) << c.left.count();
}

TEST_F(CatRaceTest, AClockMovedBackNeitherEndsNorLengthensTheRace) {
    CatRace race = StillRace();
    now -= 26h;  // before the race's start
    CatRace later = Race();
    EXPECT_TRUE(later.IsRunning());
    EXPECT_FALSE(later.IsOver());
    EXPECT_EQ(later.CountdownText(), "03:00:00") << "the start came back to now";
    EXPECT_TRUE(Logged("is ahead of the clock"));
    // The start was moved to the turned-back clock, so three hours from there end the race. With
    // the old start it would have lasted 29 hours.
    now += 3h;
    EXPECT_TRUE(later.IsOver());
}

TEST_F(CatRaceTest, ADamagedRaceIsRepairedAndCoinsAndLevelsKept) {
    CatRace race = StillRace();
    Record().CurrentLevel = 14;
    Record().CurrentCoin = 321;
    Record().countEventBot2 = -40;
    Record().avtBot1 = "cow";
    // The damage is written after the first race was built, so it is the building of this one that
    // repairs the record: negative points become 0 and an unknown avatar becomes the first in the
    // table.
    CatRace repaired = Race();
    EXPECT_EQ(Record().countEventBot2, 0);
    EXPECT_EQ(Record().avtBot1, tables.RacingAvatarConfig.ListAvartarInfors.front().Id);
    EXPECT_TRUE(repaired.IsRunning());

    // Without a readable start no remaining time can be worked out, so the race is dropped instead
    // of repaired, while level and coins stay.
    Record().SaveStartTimeEvent = "half past ten";
    CatRace reset = Race();
    EXPECT_FALSE(reset.IsRunning());
    EXPECT_TRUE(Logged("is not a date-time; the race is reset"));
    EXPECT_EQ(Record().CurrentLevel, 14);
    EXPECT_EQ(Record().CurrentCoin, 321);
    EXPECT_EQ(reset.CountdownText(), "");
}

}  // namespace
}  // namespace wf
