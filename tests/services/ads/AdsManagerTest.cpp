/*
 * Drives the advert service over a house provider that fills, refuses, stalls or has no
 * connection, and checks what a caller is told, what is logged and when. Start puts a
 * CountingHouse into AdsMAXHelper and then initialises AdsManager, so that order decides who
 * receives the loads. Request asks for a rewarded video and its callback adds to answers, while
 * the tests move the engine forward and look at the provider's views, the event log and
 * AdsShowing.
 */
#include <gtest/gtest.h>

#include "../ServicesFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "services/ads/AdsMAXHelper.h"
#include "services/ads/AdsManager.h"
#include "services/ads/HouseAdProvider.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/HouseMRecView.h"

namespace wf {
namespace {

// The house network, noting when each rewarded load was asked for.
class CountingHouse : public HouseAdProvider {
  public:
    using HouseAdProvider::HouseAdProvider;
    // The time is noted before the base class takes the call, so a load that is refused still
    // leaves an entry.
    void LoadRewarded(const std::string& unit) override {
        loads.push_back(Time::unscaledTime());
        HouseAdProvider::LoadRewarded(unit);
    }
    // Unscaled engine times in seconds, in the order asked; the difference of two neighbours is a
    // retry pause.
    std::vector<float> loads;
};

class AdsManagerTest : public test::ServicesFixture {
  protected:
    // Starts the advert service over a house network; a 5 s video by default.
    CountingHouse& Start(HouseAdFill fill, float loadSeconds = 0.5f) {
        // The reference is taken before the pointer is moved into the helper, which owns the
        // provider from then on; it is good only while that provider stays in place.
        auto house = std::make_unique<CountingHouse>(fill, loadSeconds, 5.0f);
        CountingHouse& ref = *house;
        AdsMAXHelper::Instance()->SetProvider(std::move(house));
        AdsManager::Instance()->Init("house", "house_rewarded", "house_interstitial", "house_banner", "user-1",
                                     "house_mrec");
        // One second is enough for the default 0.5 s load to finish, so a request made after Start
        // finds a video ready; an 8 s load is still under way.
        RunSeconds(1);
        return ref;
    }
    // The text "use_skill" is the placement that the logged impression carries later.
    void Request() {
        AdsManager::Instance()->ShowRewardVideoAds(
            [this](bool ok, const std::string& error) { answers.emplace_back(ok, error); }, "use_skill");
    }
    // One entry for each run of the callback, so the size shows a double answer. A test that loops
    // must clear it between rounds.
    std::vector<std::pair<bool, std::string>> answers;
};

TEST_F(AdsManagerTest, ARewardedVideoPlayedToItsEndRewardsOnceAndReportsItsImpression) {
    CountingHouse& house = Start(HouseAdFill::Fill);
    Request();
    EXPECT_TRUE(AdsManager::Instance()->AdsShowing);
    // The flag is set within the request itself, but the view is looked for only after frames have
    // run.
    engine->RunFrames(2);
    ASSERT_NE(house.view(), nullptr);
    // Four seconds leave the 5 s video playing; the three after that carry it past its end.
    RunSeconds(4);
    EXPECT_TRUE(answers.empty());  // still playing
    RunSeconds(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(true, std::string()));
    EXPECT_EQ(house.view(), nullptr);
    EXPECT_FALSE(AdsManager::Instance()->AdsShowing);
    // Further time after the answer, to catch a second reward that comes late.
    RunSeconds(2);
    EXPECT_EQ(answers.size(), 1u);
    // The list is exact: the reload that is ready by the end of this test adds no name to it.
    EXPECT_EQ(Names("Firebase"), (std::vector<std::string>{"af_rewarded_logicgame", "af_rewarded_successfullyloaded",
                                                           "af_rewarded_displayed", "ad_impression"}));
    // The loop would pass with no impression at all, so it relies on the list above having shown
    // that there is one.
    for (auto& e : LogLines())
        if (e["name"] == "ad_impression" && e["target"] == "Firebase") {
            EXPECT_EQ(e["params"]["ad_source"], "House");
            EXPECT_EQ(e["params"]["value"], 0.0);
            EXPECT_EQ(e["params"]["placement"], "use_skill");
        }
    // The next video is loaded again.
    EXPECT_TRUE(house.IsRewardedReady("house_rewarded"));
}

TEST_F(AdsManagerTest, ClosingEarlyGrantsNothingAndAnswersOnce) {
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape);
        answers.clear();
        // The second round goes on with the service of the first. The cast holds because the
        // provider found here is the one Start put in.
        CountingHouse& house = AdsMAXHelper::Instance()->provider()
                                   ? static_cast<CountingHouse&>(*AdsMAXHelper::Instance()->provider())
                                   : Start(HouseAdFill::Fill);
        RunSeconds(1);
        Request();
        RunSeconds(2);
        ASSERT_NE(house.view(), nullptr);
        if (byEscape) {
            // The script starts afresh before its keys are set, and three frames cover the press
            // at frame 1 and the release at frame 2.
            engine->input().script().Restart();
            engine->input().script().KeyDownAtFrame(1, KeyCode::Escape).KeyUpAtFrame(2, KeyCode::Escape);
            engine->RunFrames(3);
        } else {
            house.view()->Close();
        }
        // Longer than what was left of the 5 s video, so a reward given at its planned end would
        // show up as a second answer.
        RunSeconds(6);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], std::make_pair(false, std::string("Closed")));
        EXPECT_FALSE(AdsManager::Instance()->AdsShowing);
    }
}

TEST_F(AdsManagerTest, NoFillTimesOutAfterFiveSecondsAndNoConnectionFailsAtOnce) {
    struct Case {
        HouseAdFill fill;
        // Seconds after the request by which the answer must be there; 0 means it comes without
        // waiting.
        float answeredBy;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{HouseAdFill::NoFill, 5.2f, "TimeOut"},
                                           {HouseAdFill::Slow, 5.2f, "TimeOut"},
                                           {HouseAdFill::Offline, 0.0f, "NotReachable"}}) {
        SCOPED_TRACE(c.error);
        answers.clear();
        engine = std::make_unique<Engine>(Options());  // a fresh service each time
        // The slow load has used one of its 8 seconds when Start returns, so 7 remain and the wait
        // of about 5 s runs out first.
        Start(c.fill, c.fill == HouseAdFill::Slow ? 8.0f : 0.5f);
        Request();
        const float asked = Time::unscaledTime();
        if (c.answeredBy > 0) {
            // Nothing at 4.8 s and an answer by 5.25 s (5.2 plus the 0.05 tolerance) hold the time
            // limit from both sides.
            RunSeconds(4.8f);
            EXPECT_TRUE(answers.empty());
        }
        while (answers.empty() && Time::unscaledTime() - asked < 10) engine->RunFrames(1);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], std::make_pair(false, c.error));
        EXPECT_LE(Time::unscaledTime() - asked, c.answeredBy + 0.05f);
        EXPECT_FALSE(AdsManager::Instance()->AdsShowing);
    }
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedAfterDoublingPausesUpTo64Seconds) {
    CountingHouse& house = Start(HouseAdFill::NoFill, 0);
    // The seven pauses add up to 2+4+8+16+32+64+64 = 190 s, so 200 s hold the eight loads they
    // need.
    RunSeconds(200);
    std::vector<int> gaps;
    // Adding a half before the cast rounds to whole seconds, which hides the part of a frame by
    // which a retry comes late.
    for (size_t i = 1; i < house.loads.size(); ++i) gaps.push_back(static_cast<int>(house.loads[i] - house.loads[i - 1] + 0.5f));
    // This must stop the test when it fails, since begin() + 7 below would otherwise pass the end.
    ASSERT_GE(gaps.size(), 7u);
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 7), (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
}

TEST_F(AdsManagerTest, TheInterstitialCooldownCountsGameTimeOnly) {
    Start(HouseAdFill::Fill);
    AdsManager::RemoteInterCapping = [] { return 20.0f; };
    AdsManager& ads = *AdsManager::Instance();
    bool answered = false;
    ads.ShowInterstitialAds([&](bool ok) { answered = ok; }, "win_game");
    EXPECT_TRUE(answered);
    EXPECT_EQ(ads.GetCurrentTime(), 0);
    // Of the 20 s cooldown 15 are counted here, none of the 30 at time scale 0, and 6 more later:
    // 21 in all, just past it.
    RunSeconds(15);
    Time::SetTimeScale(0);
    RunSeconds(30);  // a paused game does not count
    Time::SetTimeScale(1);
    EXPECT_FALSE(ads.CheckAdsTime());
    RunSeconds(6);
    EXPECT_TRUE(ads.CheckAdsTime());
    // A reset that succeeds starts the count again, so the very next check says no.
    EXPECT_TRUE(ads.resetCooldownAds());
    EXPECT_FALSE(ads.CheckAdsTime());
    // The hook is static and would carry its 20 s into later tests.
    AdsManager::RemoteInterCapping = nullptr;
}

TEST_F(AdsManagerTest, TheDeveloperSwitchTurnsVideosIntoInstantSuccessesButLeavesTheRectangle) {
    CountingHouse& house = Start(HouseAdFill::Fill);
    // Stored after the service was started, so the switch has to work without a new Init.
    PlayerPrefsHelper::SetInt(AdsManager::GameConfig_EnableAds, 0);
    Request();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(true, std::string("By_GameConfig")));
    EXPECT_EQ(house.view(), nullptr);

    AdsManager::Instance()->ShowMREC();
    RunSeconds(1);
    ASSERT_NE(house.mrec(), nullptr);
    // The address is kept to show that the second call leaves the same view in place and does not
    // build another.
    HouseMRecView* first = house.mrec();
    AdsManager::Instance()->ShowMREC();  // already visible: nothing
    RunSeconds(1);
    EXPECT_EQ(house.mrec(), first);
    AdsManager::Instance()->HideMREC();
    engine->RunFrames(1);
    EXPECT_EQ(house.mrec(), nullptr);
}

}  // namespace
}  // namespace wf
