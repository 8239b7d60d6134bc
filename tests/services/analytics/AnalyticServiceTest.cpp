/*
 * Checks what analytics calls leave in the local event log: which target gets a line, under which
 * name, with which parameters and in what order. Calls to AnalyticService or FireEventManager go
 * through the global EventDelivery into a file of JSON lines, and the tests read them back with
 * LogLines or Names, which flush the delivery first. Game moments take the level numbers and the
 * first-day mark from UserDataService, so Player has to run before them. Ad revenue sums and the
 * install id live in the preference store, which the base fixture opens in a new folder for each
 * test.
 */
#include <gtest/gtest.h>

#include "../ServicesFixture.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "player/UserDataService.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/analytics/FireEventManager.h"

namespace wf {
namespace {

class AnalyticServiceTest : public test::ServicesFixture {
  protected:
    // The player record at level, sub-level; firstDay: the game was first started today.
    void Player(int level, int subLevel, bool firstDay) {
        // The date has to be in the store before Init runs. On the first day nothing is written,
        // since a store without a date counts as a first start.
        if (!firstDay) PlayerPrefsHelper::SetString(UserDataService::DAY_USER_PLAYED, "2020-01-01");
        UserDataService* user = UserDataService::Instance();
        // Init is a coroutine, so it is started and given a frame before the level numbers are set
        // on the record.
        user->StartCoroutine(user->Init());
        engine->RunFrames(1);
        user->SetCurrentLevel(level);
        user->SetSubLevel(subLevel);
    }
    // "target:name" of every logged event, in order.
    std::vector<std::string> Events() {
        // LogLines flushes, so events raised just before this call are included.
        std::vector<std::string> out;
        for (auto& e : LogLines()) out.push_back(e["target"].get<std::string>() + ":" + e["name"].get<std::string>());
        return out;
    }
};

TEST_F(AnalyticServiceTest, RoutingSendsEachEventToItsBackEndsWithTheAppAnalyticsNameRewritten) {
    struct Case {
        int type;
        std::vector<std::string> events;
    };
    // Only the Firebase name is rewritten, with spaces and hyphens turned into underscores; the
    // other two targets keep the text as given.
    const std::string e = "Engine:level win-3 now", f = "Firebase:level_win_3_now", a = "AppsFlyer:level win-3 now";
    // Several module numbers share a route: 2, 4 and 7 reach Firebase alone, 0 and 8 reach all
    // three. Lines for one call come in the order Engine, Firebase, AppsFlyer.
    for (const Case& c : std::vector<Case>{{0, {e, f, a}},
                                           {1, {e}},
                                           {2, {f}},
                                           {3, {a}},
                                           {4, {f}},
                                           {5, {e, f}},
                                           {6, {e, a}},
                                           {7, {f}},
                                           {8, {e, f, a}},
                                           {9, {e, a}},
                                           {10, {e, f}},
                                           {11, {e, f}},
                                           {12, {f, a}},
                                           {13, {f, a}}}) {
        SCOPED_TRACE(c.type);
        // The old log goes and a new delivery is built for the path, so a row sees the lines of
        // its own call and none from the rows before.
        std::filesystem::remove(LogFile());
        UseLog();
        AnalyticService::Instance()->LogEvent("level win-3 now", nullptr, static_cast<ANALYTIC_MODULE>(c.type));
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(AnalyticServiceTest, ParametersAreTypedForAppAnalyticsAndTextForAttribution) {
    // One value of each kind the two back ends treat differently; monostate stands for a parameter
    // without a value.
    EventData para{{"level", 3}, {"value", 0.25}, {"who", std::string("Vex")}, {"won", true}, {"gone", std::monostate{}}};
    AnalyticService::Instance()->LogEvent("result", para, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    AnalyticService::Instance()->LogEvent("bare", nullptr, ANALYTIC_MODULE::APPSFLYER);
    auto log = LogLines();
    // The first call reaches two targets and the second one, which makes three lines.
    ASSERT_EQ(log.size(), 3u);
    // Numbers stay numbers here, a bool becomes the text "True", and the parameter without a value
    // is left out.
    EXPECT_EQ(log[0]["params"], nlohmann::json::parse(R"({"level":3,"value":0.25,"who":"Vex","won":"True"})"));
    // For attribution all values are text, and the missing one is kept as an empty string.
    EXPECT_EQ(log[1]["params"],
              nlohmann::json::parse(R"({"level":"3","value":"0.25","who":"Vex","won":"True","gone":""})"));
    // A call without parameters still carries one filler pair to attribution; for Firebase the
    // object would be empty.
    EXPECT_EQ(log[2]["params"], nlohmann::json::parse(R"({"test":"test"})"));
    EXPECT_TRUE(Logged("LogEvent:: Parameter gone is null"));
    EXPECT_TRUE(Logged("EventName: result | PARA NAME: level - PARA VALUE: 3 ||"));
    EXPECT_TRUE(log[0]["time"].get<std::string>().ends_with("Z"));
}

TEST_F(AnalyticServiceTest, GameMomentsBuildTheirNamesAndTheFirstDaySendsTheD0NameFirst) {
    Player(3, 1, true);
    FireEventManager::LevelWin();
    FireEventManager::LoadingCompleted();
    // On the first day a level win sends two names, the one ending in _d0 first, while loading
    // sends a single name with d0_ in front.
    EXPECT_EQ(Names("Firebase"), (std::vector<std::string>{"level_3_1_win_d0", "level_3_1_win", "d0_loading_completed"}));
    // Attribution gets both names of the win but nothing for the loading moment.
    EXPECT_EQ(Names("AppsFlyer"), (std::vector<std::string>{"level_3_1_win_d0", "level_3_1_win"}));
}

TEST_F(AnalyticServiceTest, GameMomentNamesOnALaterDay) {
    Player(12, 2, false);
    FireEventManager::LevelStart();
    FireEventManager::LevelFailed();
    FireEventManager::LoadingCompleted();
    FireEventManager::PlayGame();
    FireEventManager::Time_out(12, 2);
    FireEventManager::ShowEventCatRace(12, 2);
    FireEventManager::WinCatRaceByTimeOut(12, 2);
    FireEventManager::UseParrotHelpCatByBatLevel(12, 2);
    FireEventManager::UseParrotHelpCoin(12, 2);
    // The two flags tell how the skill was paid for: the first adds a second event ending in
    // _by_reward_ads, the second one ending in _by_coin.
    FireEventManager::UseSkill(Skill::HINT, true, false);
    // NONE has an empty name, which is why the expected text has two underscores in a row:
    // use__level12_2.
    FireEventManager::UseSkill(Skill::NONE, false, true);
    FireEventManager::Rating(4);
    EXPECT_EQ(Names("Firebase"),
              (std::vector<std::string>{"level_12_2_start", "level_12_2_false", "loading_completed", "playgame",
                                        "time_out_level_12_2", "Cat_race_impression_level_12_2",
                                        "Cat_race_win_time_out_level_12_2", "Use_Parrot_help_level_12_2",
                                        "Use_parrot_help_Coin_level_12_2", "use_hint_level12_2",
                                        "use_hint_level12_2_by_reward_ads", "use__level12_2", "use__level12_2_by_coin",
                                        "rating_star_4"}));
    // Of all these moments only the level start, the level failure and the play button reach
    // attribution.
    EXPECT_EQ(Names("AppsFlyer"), (std::vector<std::string>{"level_12_2_start", "level_12_2_false", "playgame"}));
}

TEST_F(AnalyticServiceTest, ImpressionsGatherUntilADollarThenSendOneBatchPerFormat) {
    auto impression = [](const char* format, double revenue) {
        ImpressionData d;
        d.AdFormat = format;
        d.AdPlatform = "Applovin";
        d.NetworkName = "House";
        d.Revenue = revenue;
        AnalyticService::Instance()->SendEvent(d);
    };
    // The video sums run 0.3, 0.6, 1.1, so the third video impression passes a dollar and sends
    // the batch. The banner stays at 0.9 and sends none.
    impression("video_reward", 0.3);
    impression("video_reward", 0.3);
    impression("banner", 0.9);  // its own accumulator
    impression("video_reward", 0.5);
    std::vector<double> batches;
    int realtime = 0, revenue = 0;
    for (auto& e : LogLines()) {
        if (e["target"] != "Firebase") {
            // The comparison counts as 0 or 1. Lines for other targets stop here, so the batch's
            // copy for attribution is not counted a second time below.
            revenue += e["target"] == "AppsFlyerRevenue";
            continue;
        }
        if (e["name"] == "ad_impression_threshold") batches.push_back(e["params"]["value"].get<double>());
        realtime += e["name"] == "ad_impression";
    }
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NEAR(batches[0], 1.1, 1e-6);
    // The single impressions are sent as they come, whatever the sums do: four calls, four events,
    // and four revenue lines.
    EXPECT_EQ(realtime, 4);
    EXPECT_EQ(revenue, 4);
    // The sum returns to zero once its batch is sent. The default of -1 tells a stored zero from a
    // key that was never written.
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("revenueAdvideo_reward", -1), 0);
    EXPECT_NEAR(PlayerPrefsHelper::GetFloat("revenueAdbanner", -1), 0.9, 1e-6);

    // A batch older than a day lets the next impression go however small.
    PlayerPrefsHelper::SetString("time_login_check_rev" + std::string("banner"), "2020-01-01 10:00:00");
    // The banner sum is now 0.91, still under a dollar, so only the old date can let it go.
    impression("banner", 0.01);
    int thresholds = 0;
    // The log is read from its start again, so the earlier video batch is counted along with the
    // new banner batch.
    for (auto& e : LogLines()) thresholds += e["name"] == "ad_impression_threshold";
    EXPECT_EQ(thresholds, 2 * 2);  // each reaches app analytics and attribution
}

TEST_F(AnalyticServiceTest, EventsReachTheLogInOrderWithoutAFlushWhileFramesRun) {
    // A burst past the hand-over buffers, then a few in later frames.
    const int burst = static_cast<int>(EventDelivery::kCapacity) + 500;
    for (int i = 0; i < burst; ++i) AnalyticService::Instance()->LogEvent("burst_" + std::to_string(i), nullptr, ANALYTIC_MODULE::FIREBASE);
    engine->Step();
    for (int i = 0; i < 3; ++i) {
        FireEventManager::Rating(i);
        engine->Step();
    }
    // Reads the file directly, because LogLines would flush and hide whether frames alone get the
    // lines written. A last line still being written is counted too, but Names flushes before the
    // contents are compared.
    auto lines = [&] {
        std::ifstream in(LogFile());
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    };
    ASSERT_TRUE(StepUntil([&] { return lines() == burst + 3; })) << lines();
    const std::vector<std::string> names = Names("Firebase");
    // Stops at the first name out of place; otherwise one lost line would report a failure for all
    // that follow.
    for (int i = 0; i < burst; ++i) ASSERT_EQ(names[static_cast<size_t>(i)], "burst_" + std::to_string(i));
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"rating_star_0", "rating_star_1", "rating_star_2"}));
}

TEST_F(AnalyticServiceTest, ARepeatedCallLogsTheSameEventsAndParametersNeverComeFromAnEarlierCall) {
    // The delivery keeps the lines of calls it has seen; a call with parameters, or a moment with
    // other numbers, must not be taken for one of them.
    AnalyticService* analytics = AnalyticService::Instance();
    analytics->LogEvent("same", nullptr, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    // Same name and targets as the call before, but with a parameter: lines kept from the first
    // call must not be used here.
    analytics->LogEvent("same", EventData{{"n", 1}}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    analytics->LogEvent("same", nullptr, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    // Fewer targets than before, so the attribution line of the earlier calls must not appear
    // again.
    analytics->LogEvent("same", nullptr, ANALYTIC_MODULE::FIREBASE);
    // The 4 between two 3s shows that a kept line is found by its number and not merely taken from
    // the last call.
    for (int stars : {3, 4, 3}) FireEventManager::Rating(stars);
    std::vector<std::string> lines;
    for (auto& e : LogLines())
        lines.push_back(e["target"].get<std::string>() + ":" + e["name"].get<std::string>() + ":" + e["params"].dump());
    EXPECT_EQ(lines, (std::vector<std::string>{R"(Firebase:same:{})", R"(AppsFlyer:same:{"test":"test"})",
                                               R"(Firebase:same:{"n":1})", R"(AppsFlyer:same:{"n":"1"})",
                                               R"(Firebase:same:{})", R"(AppsFlyer:same:{"test":"test"})",
                                               R"(Firebase:same:{})", R"(Firebase:rating_star_3:{})",
                                               R"(Firebase:rating_star_4:{})", R"(Firebase:rating_star_3:{})"}));
}

TEST_F(AnalyticServiceTest, TheInstallIdIsMadeOnceAndKept) {
    const std::string id = AppsFlyerService::Instance()->GetAppsFlyerId();
    // The length is 33 in three pieces; the unsigned suffix makes the sum comparable with size().
    EXPECT_EQ(id.size(), 13 + 1 + 19u);
    // The returned id must already be in the preference store, so that it can be found there
    // again.
    EXPECT_EQ(PlayerPrefsHelper::GetString(AppsFlyerService::APPSFLYER_INSTALL_ID), id);
}

}  // namespace
}  // namespace wf
