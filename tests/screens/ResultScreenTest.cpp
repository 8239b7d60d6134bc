// The result screen's rewards: what each way out pays, that it pays once, and what a video that
// does not play leaves behind.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ScriptedServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/MessageBus.h"
#include "screens/CoinWallet.h"
#include "screens/result/BonusBar.h"
#include "screens/result/CoinUpdate.h"
#include "engine/core/GameObject.h"
#include "screens/ScreenMotion.h"
#include "screens/result/ResultScreen.h"

namespace wf {
namespace {

// Drives the result screen through its manager and checks coins, counters, adverts and analytics
// after each way out. A test opens the screen with Open, which hands it callbacks that only count,
// then presses buttons or calls the click handlers directly. Rewarded videos go to the scripted
// services, which answer inside the call or keep the callback for the test to fire. The counters,
// the service logs and the player record last for the whole test, so a test that opens the screen
// repeatedly resets them or compares against a balance taken beforehand.
class ResultScreenTest : public test::ScreensTest {
protected:
    // The base set-up must come first: it makes the manager whose handler list AddScreen fills.
    void SetUp() override {
        ScreensTest::SetUp();
        MessageBus::Instance()->Initialize();
        AddScreen(GUIName::GUI_ResultScreenHandler, "ResultScreenHandler", "ResultScreen");
    }
    // Shows the screen as a win or a loss and runs one frame before handing it back. The callbacks
    // capture the fixture, so nexts and retries keep adding up over several openings.
    ResultScreen* Open(bool won) {
        ResultScreenData data;
        data.IsWin = won;
        data.NextEvent = [this] { ++nexts; };
        data.RetryEvent = [this] { ++retries; };
        engine->RunFrames(20);  // a screen just left has finished hiding
        EXPECT_TRUE(manager->ShowGUI(GUIName::GUI_ResultScreenHandler, {data}));
        engine->RunFrames(1);
        return manager->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler);
    }
    // An empty handle counts as not shown. Only the button's own active flag is read, so a hidden
    // parent does not make this false.
    static bool Shown(const Handle<Button>& b) { return b.Get() && b->gameObject().activeSelf(); }

    // Installs itself as the screen services when constructed and uninstalls itself when
    // destroyed, so it is in place before SetUp runs. Videos play unless a test changes the
    // answer.
    test::ScriptedServices services;
    int nexts = 0, retries = 0;
};

// On entry the rising pieces start out of sight below the screen and are back at their place
// once the entry is over.
TEST_F(ResultScreenTest, RisingPiecesComeUpFromBelowTheScreen) {
    ResultScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->listMoveUp.empty());
    GameObject* piece = screen->listMoveUp.front().Get();
    ASSERT_NE(piece, nullptr);
    const float risingAt = piece->transform().localPosition().y;
    engine->RunFrames(120);  // two seconds: the entry takes one and a half
    const float place = piece->transform().localPosition().y;
    // Open has already run a frame of the entry, so the piece is compared with 0.8 of the full
    // distance rather than all of it.
    EXPECT_LT(risingAt, place - ScreenMotion::BelowScreen * 0.8f) << "it started below the screen";
}

TEST_F(ResultScreenTest, TheBarPaysItsBandInsteadOfTheBaseReward) {
    struct Case {
        float stoppedAt;
        int coins;
        const char* placement;
        const char* event;
    };
    // The stops sit on and just past the band edges: 20 still pays the X2 band, 20.5 already pays
    // X3. The bands mirror around the middle, and the coins are twice the multiplier, so X5 pays
    // 10.
    for (const Case& c : std::vector<Case>{{0, 4, "ClaimX2Coin", "X2CoinEndgame"},
                                           {20, 4, "ClaimX2Coin", "X2CoinEndgame"},
                                           {20.5f, 6, "ClaimX3Coin", "X3CoinEndgame"},
                                           {50, 10, "ClaimX5Coin", "X5CoinEndgame"},
                                           {60.5f, 6, "ClaimX3Coin", "X3CoinEndgame"},
                                           {80.5f, 4, "ClaimX2Coin", "X2CoinEndgame"},
                                           {100, 4, "ClaimX2Coin", "X2CoinEndgame"}}) {
        SCOPED_TRACE(c.stoppedAt);
        services.placements.clear();
        services.events.clear();
        nexts = 0;
        ResultScreen* screen = Open(true);
        BonusBar* bar = screen->bonusBar.Get();
        ASSERT_NE(bar, nullptr);
        const int before = users->CurrentCoin();
        // The bar is stopped before its value is set, and no frame runs before the claim, so the
        // swing cannot move it off the chosen stop. The video answers inside GachaClaim, so the
        // coins can be checked straight away.
        bar->Stop();
        bar->currentValue = c.stoppedAt;
        bar->GachaClaim();
        EXPECT_EQ(users->CurrentCoin() - before, c.coins) << "no base reward on top";
        EXPECT_EQ(services.placements, std::vector<std::string>{c.placement});
        EXPECT_EQ(services.events, std::vector<std::string>{c.event});
        EXPECT_EQ(nexts, 1) << "the level goes on by itself";
        EXPECT_FALSE(manager->IsShowed(GUIName::GUI_ResultScreenHandler));
        engine->RunFrames(20);
    }
}

TEST_F(ResultScreenTest, TheBarSwingsOverTheBandsWithItsLabels) {
    ResultScreen* screen = Open(true);
    BonusBar* bar = screen->bonusBar.Get();
    RunSeconds(0.5f);
    EXPECT_NEAR(bar->currentValue, 50, 5);
    EXPECT_EQ(bar->valueText->text, "CLAIM X5");
    EXPECT_EQ(bar->FishCoinText->text, "+10");
    // The expected values fit a sweep of about 100 units a second that turns at 100: 0.5 s gives
    // 50, and 1.4 s in all gives 140, which folds back to 60, within 5 of 57.
    RunSeconds(0.9f);
    EXPECT_NEAR(bar->currentValue, 57, 5) << "on its way back";
    EXPECT_EQ(services.placements.size(), 0u);
}

TEST_F(ResultScreenTest, EveryWayOnPaysOnce) {
    // Next with no video: the base reward, once, however often it is tapped.
    ResultScreen* screen = Open(true);
    int before = users->CurrentCoin();
    RunSeconds(3.1f);
    EXPECT_TRUE(Shown(screen->btnNext)) << "next comes 3 s after opening";
    screen->btnNext->Press();
    // The direct call acts as a second tap after the screen has already been left through the
    // button.
    screen->OnClickNext();
    EXPECT_EQ(users->CurrentCoin() - before, ResultScreen::BaseReward);
    EXPECT_EQ(nexts, 1);

    // The plain double claim: 4, then next pays nothing more; the video answering twice pays once.
    services.video = test::ScriptedServices::Video::NeverAnswers;
    screen = Open(true);
    before = users->CurrentCoin();
    screen->OnClickClaimX2();
    screen->OnClickClaimX2();
    ASSERT_EQ(services.waiting.size(), 1u) << "one video for two taps";
    // The kept callback is not removed from the list, so the same answer can be delivered twice.
    services.waiting[0](true, "");
    services.waiting[0](true, "");
    EXPECT_EQ(users->CurrentCoin() - before, ResultScreen::DoubleReward);
    EXPECT_TRUE(Shown(screen->btnNextClaim));
    EXPECT_EQ(screen->textCoinPlus->text, "+4");
    screen->OnClickNext();
    EXPECT_EQ(users->CurrentCoin() - before, ResultScreen::DoubleReward);
    // The count was not reset after the first opening: one next from there and one from here.
    EXPECT_EQ(nexts, 2);
}

TEST_F(ResultScreenTest, AVideoThatDoesNotPlayGrantsNothingAndLeavesTheOfferOpen) {
    services.video = test::ScriptedServices::Video::Fails;
    ResultScreen* screen = Open(true);
    BonusBar* bar = screen->bonusBar.Get();
    const int before = users->CurrentCoin();
    RunSeconds(0.3f);
    bar->GachaClaim();
    // The claim stops the bar even though its video fails, so this value decides the band of every
    // later claim in the test.
    const float frozen = bar->currentValue;
    RunSeconds(0.5f);
    EXPECT_EQ(bar->currentValue, frozen) << "the bar stays where it stopped";
    EXPECT_EQ(users->CurrentCoin(), before);
    EXPECT_TRUE(manager->IsShowed(GUIName::GUI_ResultScreenHandler));

    // A video that never answers: nothing granted; after the wait the claim can be asked again.
    services.video = test::ScriptedServices::Video::NeverAnswers;
    bar->GachaClaim();
    // The first claim shows the offer survived the failure; the second comes while that request is
    // still waiting and asks for no other video.
    bar->GachaClaim();
    EXPECT_EQ(services.waiting.size(), 1u);
    RunSeconds(RewardRequest::TimeoutSeconds + 0.5f);
    services.video = test::ScriptedServices::Video::Plays;
    bar->GachaClaim();
    // The stop depends on how far the bar swung in 0.3 s, so the expected coins are looked up from
    // the band instead of written out.
    EXPECT_EQ(users->CurrentCoin() - before, BonusBar::BandOf(frozen).coins);
    services.waiting[0](true, "");
    EXPECT_EQ(users->CurrentCoin() - before, BonusBar::BandOf(frozen).coins) << "the late answer is ignored";
    EXPECT_EQ(nexts, 1);
}

TEST_F(ResultScreenTest, ALossShowsItsCauseRetryAndOnTheSecondSubLevelTheCoinReChallenge) {
    struct Case {
        int subLevel;
        bool thorn, trash;
        size_t picture;
        bool rechallenge;
    };
    // The last row sets both causes and expects picture 1, so the thorn wins over the trash. Only
    // the rows on sub-level 1 expect the coin re-challenge.
    for (const Case& c : std::vector<Case>{{0, false, false, 0, false}, {1, true, false, 1, true},
                                           {2, false, true, 2, false}, {1, true, true, 1, true}}) {
        SCOPED_TRACE(c.subLevel);
        users->SetSubLevel(c.subLevel);
        users->isLoseByThorn = c.thorn;
        users->isLoseByTrash = c.trash;
        // A streak above zero is needed for the later check to show that the loss ended it.
        users->SetConsecutiveWins(3);
        ResultScreen* screen = Open(false);
        EXPECT_FALSE(screen->winGroup->activeSelf());
        for (size_t i = 0; i < screen->listVexLose.size(); ++i)
            EXPECT_EQ(screen->listVexLose[i]->activeSelf(), i == c.picture) << i;
        EXPECT_EQ(Shown(screen->btnRechallengeUseCoin), c.rechallenge);
        EXPECT_FALSE(Shown(screen->btnRetry));
        RunSeconds(1.1f);
        EXPECT_TRUE(Shown(screen->btnRetry));
        EXPECT_EQ(users->consecutiveWins(), 0);
        manager->HideGUI(GUIName::GUI_ResultScreenHandler);
        engine->RunFrames(20);
    }
}

TEST_F(ResultScreenTest, TheCoinReChallengeSpendsThePriceOnceAndNeverMoreThanHeld) {
    users->SetSubLevel(1);
    users->UserData()->CurrentCoin = 10;
    ResultScreen* screen = Open(false);
    // Makes sure 10 coins really are too few; otherwise the refusal below would not be tested.
    ASSERT_GT(screen->curPrice, 10);
    screen->OnClickReChallengeUseCoin();
    EXPECT_EQ(users->CurrentCoin(), 10) << "too few coins spend nothing";
    EXPECT_EQ(users->SubLevel(), 0) << "the level starts again from its first sub-level";
    EXPECT_FALSE(Shown(screen->btnRechallengeUseCoin)) << "and the re-challenge is taken away";
    EXPECT_TRUE(manager->IsShowed(GUIName::GUI_ResultScreenHandler));
    manager->HideGUI(GUIName::GUI_ResultScreenHandler);
    engine->RunFrames(20);

    users->SetSubLevel(1);
    users->UserData()->CurrentCoin = 100;
    screen = Open(false);
    screen->OnClickReChallengeUseCoin();
    screen->OnClickReChallengeUseCoin();
    EXPECT_EQ(users->CurrentCoin(), 100 - screen->curPrice);
    // A single event covers both openings: neither the refused attempt nor the second tap reports
    // one.
    EXPECT_EQ(services.events, std::vector<std::string>{"ReChallenge"});
    EXPECT_EQ(users->SubLevel(), 1) << "the same sub-level is played again";

    // By video: a video that fails leaves the choice open.
    engine->RunFrames(20);
    services.video = test::ScriptedServices::Video::Fails;
    screen = Open(false);
    screen->OnClickReChallenge();
    EXPECT_TRUE(manager->IsShowed(GUIName::GUI_ResultScreenHandler));
    EXPECT_EQ(services.events.size(), 1u);
}

TEST_F(ResultScreenTest, RetryStartsTheLevelAgainAfterTheInterstitialRule) {
    users->SetSubLevel(1);
    // The scripted start level for interstitials is 5, so level 9 is past it and level 3, used
    // further down, is before it.
    users->SetCurrentLevel(9);
    ResultScreen* screen = Open(false);
    screen->OnClickRetry();
    screen->OnClickRetry();
    EXPECT_EQ(users->SubLevel(), 0);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(services.interstitials.empty()) << "no driver: not the level's last sub-level";

    // Next after a won first sub-level of a far level shows the interstitial, not after a claim.
    users->SetSubLevel(0);
    screen = Open(true);
    screen->OnClickNext();
    EXPECT_EQ(services.interstitials, std::vector<std::string>{"win_game"});
    users->SetCurrentLevel(3);
    screen = Open(true);
    screen->OnClickNext();
    // The list is not cleared, so a size still at 1 means this next added nothing.
    EXPECT_EQ(services.interstitials.size(), 1u) << "not before the start level";
}

TEST_F(ResultScreenTest, TheWinTitleNamesTheLevelJustWon) {
    users->SetCurrentLevel(8);  // already advanced past level 7
    // Zero means no replayed level is picked, so the title follows the level reached: 8 - 1 = 7.
    users->SetCurrentLevelFake(0);
    ResultScreen* screen = Open(true);
    EXPECT_EQ(screen->textWin->text, "LEVEL 7 PASSED!");
}

TEST_F(ResultScreenTest, TheCoinCounterCountsUpToTheNewBalance) {
    users->UserData()->CurrentCoin = 50;
    Open(true);
    CoinUpdate* counter = GameObject::FindObjectOfType<CoinUpdate>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Shown(), 50);
    // The balance becomes 150 at once while the counter runs behind it: strictly between 50 and
    // 150 after 1 s, and there by 2.2 s.
    CoinWallet::Pay(100);
    RunSeconds(1.0f);
    EXPECT_GT(counter->Shown(), 50);
    EXPECT_LT(counter->Shown(), 150);
    RunSeconds(1.2f);
    EXPECT_EQ(counter->Shown(), 150);
}

}  // namespace
}  // namespace wf
