// The rescue offers in a level: what each grants, that it grants once, and that a video that does
// not play or too few coins grant nothing, spend nothing and leave the level going.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ScriptedServices.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/core/MessageBus.h"
#include "gameplay/driver/GamePlayManager.h"
#include "puzzle/referee/LevelManager.h"
#include "screens/offers/booster/BoosterPopup.h"
#include "screens/offers/chest/PopupChest.h"
#include "screens/offers/lastchance/LastChancePopup.h"
#include "screens/offers/outoftime/OutOfTimePopup.h"
#include "screens/offers/parrot/PopupParrotHelp.h"

namespace wf {
namespace {

using Video = test::ScriptedServices::Video;

// Plays a real one-cat level and opens the rescue offers over it, with adverts and analytics
// answered by a scripted service. A test picks how the next video ends, presses the offer's
// buttons, often twice, and compares coins, boosters, callbacks and the state of play. The pattern
// behind the checks is that an open offer holds the level in Pausing, a grant happens once however
// many buttons follow it, and play resumes when the offer closes. Play has to come before an offer
// is opened, because the offers act on the running level and its referee.
class RescueOffers : public test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        MessageBus::Instance()->Initialize();
        // All the offers are registered up front because the level can open one by itself, as the
        // out-of-time test relies on.
        AddScreen(GUIName::GUI_OutOfTimePopupHandler, "OutOfTimePopupHandler", "OutOfTimePopup");
        AddScreen(GUIName::GUI_PopupParrotHelpHandler, "PopupParrotHelpHandler", "PopupParrotHelp");
        AddScreen(GUIName::GUI_BoosterPopupHandler, "BoosterPopupHandler", "BoosterPopup");
        AddScreen(GUIName::GUI_PopupChestHandler, "PopupChestHandler", "PopupChest");
        AddScreen(GUIName::GUI_LastChancePopupHandler, "LastChancePopupHandler", "LastChancePopup");
    }
    // Level 1 made of the one-cat sub-level with that clock, playing.
    GamePlayManager* Play(float timer = 60) {
        UseLevels(1);
        // The level tables are changed before the driver's Init runs, so that the level is built
        // with this clock.
        configs->LevelConfig.LevelDatasConfigs[0].LevelDataConfigs[0].Timer = timer;
        // With no story entries, no story comes between the start and play.
        configs->StoryConfig = {};
        users->SetCurrentLevel(1);
        users->SetCurrentLevelFake(0);
        // Instantiating the scene creates the GamePlayManager that Instance returns on the next
        // line.
        EXPECT_TRUE(TemplateLibrary::Current().InstantiateScene("Scenes/GamePlay"));
        GamePlayManager* driver = GamePlayManager::Instance();
        driver->StartCoroutine(driver->Init());
        // Waits for the state and not for a fixed time. The limit of 600 frames keeps a level that
        // never starts from hanging the run, and the check below then reports it.
        for (int i = 0; i < 600 && driver->CurState() != GameState::Playing; ++i) engine->RunFrames(1);
        EXPECT_EQ(driver->CurState(), GameState::Playing);
        return driver;
    }
    // T has to be the class registered under that screen id. A failed showing is recorded but does
    // not stop the helper, since it returns a value.
    template <class T>
    T* Open(int screen, const GUIParameter& parameter = {}) {
        engine->RunFrames(20);  // one shown before has finished hiding
        EXPECT_TRUE(manager->ShowGUI(screen, parameter));
        engine->RunFrames(1);
        return manager->GetGUI<T>(screen);
    }
    bool Showed(int screen) const { return manager->IsShowed(screen); }

    // Its video field decides how the next video ends, events and placements record what was
    // reported and requested, and waiting holds the callbacks of videos left unanswered.
    test::ScriptedServices services;
};

TEST_F(RescueOffers, OutOfTimeGivesThreeMoreMinutesForAVideoOrStartsTheLevelAgain) {
    GamePlayManager* driver = Play(1.0f);
    // Slightly longer than the one-second clock, so the level itself opens the popup.
    RunSeconds(1.2f);
    ASSERT_TRUE(Showed(GUIName::GUI_OutOfTimePopupHandler)) << "the clock ran out";
    EXPECT_EQ(driver->CurState(), GameState::Pausing);
    auto* popup = manager->GetGUI<OutOfTimePopup>(GUIName::GUI_OutOfTimePopupHandler);
    // The buttons are held back at first and appear about three seconds later.
    EXPECT_FALSE(popup->btnBonus->gameObject().activeSelf());
    RunSeconds(3.1f);
    EXPECT_TRUE(popup->btnBonus->gameObject().activeSelf());
    EXPECT_TRUE(popup->btnRetry->gameObject().activeSelf());

    // Buy and add-time are one purchase, by the video: a failed one grants nothing, a watched one
    // grants once whichever is pressed after it.
    const int coins = users->CurrentCoin();
    services.video = Video::Fails;
    popup->OnClickBuy();
    EXPECT_TRUE(Showed(GUIName::GUI_OutOfTimePopupHandler));
    EXPECT_EQ(driver->CurState(), GameState::Pausing) << "nothing granted, play still held";

    services.video = Video::Plays;
    // The first press grants the time and closes the popup, so the Buy that follows must add
    // nothing and ask for no video.
    popup->OnClickAddTime();
    popup->OnClickBuy();
    EXPECT_EQ(users->CurrentCoin(), coins) << "no coins for time";
    EXPECT_FALSE(Showed(GUIName::GUI_OutOfTimePopupHandler));
    // The clock is set to the bonus and not raised by it: adding 180 to a value below 0 would come
    // out short.
    EXPECT_NEAR(driver->GameTime, OutOfTimePopup::BonusSeconds, 0.01f) << "from 180, the clock was below 0";
    EXPECT_EQ(driver->CurState(), GameState::Playing);
    // One event against two placements: both videos were requested, the failed and the watched
    // one, but just the watched one counts as a bonus. The third press left no trace in either
    // list.
    EXPECT_EQ(services.events, std::vector<std::string>{"BonusTime"});
    EXPECT_EQ(services.placements, (std::vector<std::string>{"bonus_time", "bonus_time"}));

    // Moved off the first sub-level, so that the reset to 0 can be seen.
    users->SetSubLevel(1);
    popup = Open<OutOfTimePopup>(GUIName::GUI_OutOfTimePopupHandler);
    popup->OnClickRestart();
    EXPECT_EQ(users->SubLevel(), 0) << "the level starts again from its first sub-level";
    RunSeconds(0.3f);
    // The reload is asked for after a short delay and is looked for in the log.
    EXPECT_TRUE(Logged("PlayGame")) << "the gameplay scene is asked to reload";
}

TEST_F(RescueOffers, TheParrotRescuesForCoinsOrAVideoOnceAndClosingGivesTheCatUp) {
    GamePlayManager* driver = Play();
    LevelManager* referee = driver->CurrentLEvelControl();
    int rescued = 0, givenUp = 0;
    // The two callbacks are the rescue and the giving up, in that order. The same data serves each
    // showing below, so the counters add up over the whole test.
    ParrotHelpData data{[&] { ++rescued; }, [&] { ++givenUp; }};

    // Caught by a bat: the bat picture, the bat's analytics; too few coins spend nothing.
    users->isShowParrot_Bat = true;
    users->UserData()->CurrentCoin = 5;
    auto* popup = Open<PopupParrotHelp>(GUIName::GUI_PopupParrotHelpHandler, {data});
    EXPECT_EQ(driver->CurState(), GameState::Pausing);
    // Index 0 is the bat's picture and index 1 the thorn's; the flag set on the service picks
    // between them.
    EXPECT_TRUE(popup->ParrotList[0]->activeSelf());
    EXPECT_FALSE(popup->ParrotList[1]->activeSelf());
    EXPECT_EQ(services.events, std::vector<std::string>{"UseParrotHelpCatByBatLevel"});
    popup->OnClickUseToCoin();
    EXPECT_EQ(users->CurrentCoin(), 5);
    EXPECT_EQ(rescued, 0);
    EXPECT_TRUE(Showed(GUIName::GUI_PopupParrotHelpHandler));

    // A video on its way, then coins: one rescue, one payment, the late video grants nothing.
    users->UserData()->CurrentCoin = 100;
    // NeverAnswers parks the video's callback in the waiting list, so the test can deliver it
    // after the coins have been paid.
    services.video = Video::NeverAnswers;
    popup->OnclickUseToAds();
    popup->OnClickUseToCoin();
    popup->OnClickUseToCoin();
    // The video now reports success, but the rescue is already done, so one price is taken and one
    // rescue counted.
    services.waiting.at(0)(true, "");
    EXPECT_EQ(users->CurrentCoin(), 100 - popup->curPrice);
    EXPECT_EQ(rescued, 1);
    EXPECT_TRUE(referee->isUseParrotHelp);
    EXPECT_FALSE(users->isShowParrot_Bat) << "the flags are cleared after the rescue";
    EXPECT_FALSE(Showed(GUIName::GUI_PopupParrotHelpHandler));

    // Caught by a thorn: the thorn picture; a failed video leaves it open, closing gives up.
    users->isShowParrot_Thorn = true;
    services.video = Video::Fails;
    // Emptied so that the exact comparison below covers this showing alone.
    services.events.clear();
    popup = Open<PopupParrotHelp>(GUIName::GUI_PopupParrotHelpHandler, {data});
    EXPECT_TRUE(popup->ParrotList[1]->activeSelf());
    EXPECT_EQ(services.events, std::vector<std::string>{"UseParrotHelpCatByThornLevel"});
    popup->OnclickUseToAds();
    EXPECT_TRUE(Showed(GUIName::GUI_PopupParrotHelpHandler));
    popup->OnClickClose();
    // The second press must not give the cat up twice. Closing also leaves isUseParrotHelp false,
    // although the coin rescue had set it.
    popup->OnClickClose();
    EXPECT_EQ(givenUp, 1);
    EXPECT_FALSE(referee->isUseParrotHelp);
    EXPECT_EQ(driver->CurState(), GameState::Playing);

    // By video.
    services.video = Video::Plays;
    popup = Open<PopupParrotHelp>(GUIName::GUI_PopupParrotHelpHandler, {data});
    popup->OnclickUseToAds();
    EXPECT_EQ(rescued, 2);
    // The list still holds the thorn offer's event, so just the newest entry is compared.
    EXPECT_EQ(services.events.back(), "UseParrotHelpAds");
}

TEST_F(RescueOffers, ABoughtBoosterIsAddedAndPlayedAfterThePopupHides) {
    Play();
    int played = 0;
    // The fields are the booster, its price, the callback that plays it, and whether it can be
    // used now.
    BoosterPopupData data{Skill::CAGE, 30, [&] { ++played; }, true};
    const int cages = users->CountSkillValid(Skill::CAGE);

    users->UserData()->CurrentCoin = 100;
    auto* popup = Open<BoosterPopup>(GUIName::GUI_BoosterPopupHandler, {data});
    EXPECT_EQ(popup->state->state(), 1) << "the cage's look";
    EXPECT_EQ(popup->textPrice->text, "30");
    popup->OnClickUseCoin();
    // A second press while the popup is on its way out: 100 less one price of 30 leaves 70, and
    // one cage is added.
    popup->OnClickUseCoin();
    EXPECT_EQ(users->CurrentCoin(), 70);
    EXPECT_EQ(users->CountSkillValid(Skill::CAGE), cages + 1);
    EXPECT_EQ(played, 0) << "not while the popup hides";
    // The callback waits for UseDelay after the purchase, so the run goes just past it.
    RunSeconds(BoosterPopup::UseDelay + 0.05f);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(services.events, std::vector<std::string>{"UseSkill"});

    // Too few coins: the popup goes, nothing is spent or added.
    users->UserData()->CurrentCoin = 10;
    popup = Open<BoosterPopup>(GUIName::GUI_BoosterPopupHandler, {data});
    popup->OnClickUseCoin();
    // Unlike the parrot offer, this one closes when the coins fall short.
    EXPECT_FALSE(Showed(GUIName::GUI_BoosterPopupHandler));
    EXPECT_EQ(users->CurrentCoin(), 10);
    EXPECT_EQ(users->CountSkillValid(Skill::CAGE), cages + 1);

    // A failed video leaves it open; a played one adds and plays.
    services.video = Video::Fails;
    data.skill = Skill::BOB;
    // The look follows this flag before the kind of booster. It does not stop the sale or the
    // callback, which still runs after the video below.
    data.isCanUseCurSkill = false;
    popup = Open<BoosterPopup>(GUIName::GUI_BoosterPopupHandler, {data});
    EXPECT_EQ(popup->state->state(), 3) << "not now";
    popup->OnClickRewardAds();
    EXPECT_TRUE(Showed(GUIName::GUI_BoosterPopupHandler));
    EXPECT_EQ(users->CountSkillValid(Skill::BOB), 0);
    services.video = Video::Plays;
    // The same open popup is pressed again, so a failed video must not have used up the offer.
    popup->OnClickRewardAds();
    RunSeconds(0.3f);
    EXPECT_EQ(users->CountSkillValid(Skill::BOB), 1);
    EXPECT_EQ(played, 2);

    // A booster of no known kind is not sold.
    data.skill = static_cast<Skill>(7);
    users->UserData()->CurrentCoin = 100;
    popup = Open<BoosterPopup>(GUIName::GUI_BoosterPopupHandler, {data});
    popup->OnClickUseCoin();
    // The scripted video would still play and the coins would cover the price, so a refusal on
    // both routes comes from the unknown kind.
    popup->OnClickRewardAds();
    RunSeconds(0.3f);
    EXPECT_EQ(users->CurrentCoin(), 100);
    EXPECT_EQ(played, 2);
    EXPECT_TRUE(Logged("no booster of kind 7"));
}

TEST_F(RescueOffers, TheChestGivesItsBoosterOnceForClosingAndTwiceForAVideo) {
    GamePlayManager* driver = Play();
    struct Case {
        const char* found;
        Video video;  // Plays: the video; Fails: a failed video, then closing
        Skill kind;
        int added;
    };
    // Closing is worth one booster and a watched video two. The last row is a chest without a
    // booster, which shows no picture and adds nothing.
    for (const Case& c : std::vector<Case>{{"hint", Video::Fails, Skill::HINT, 1},
                                           {"cage", Video::Plays, Skill::CAGE, 2},
                                           {"bob", Video::Fails, Skill::BOB, 1},
                                           {"", Video::Fails, Skill::NONE, 0}}) {
        SCOPED_TRACE(c.found);
        // The chest takes both its picture and the kind of booster from this name, so it is set
        // before the popup opens.
        users->buffInChestOpened = c.found;
        const int before = c.kind == Skill::NONE ? 0 : users->CountSkillValid(c.kind);
        // Counted over all kinds, so a booster of the wrong kind would show up as well.
        const size_t owned = users->UserData()->ListSkill.size();
        auto* popup = Open<PopupChest>(GUIName::GUI_PopupChestHandler);
        EXPECT_EQ(driver->CurState(), GameState::Pausing);
        // Searching for an empty name succeeds at position 0 and would match each picture, so the
        // name is tested first and all pictures are expected hidden without one.
        for (auto& picture : popup->PopupsList)
            EXPECT_EQ(picture->activeSelf(), *c.found && picture->name().find(c.found) != std::string::npos);
        services.video = c.video;
        popup->OnclickUseToAds();
        if (c.video == Video::Fails) {
            EXPECT_TRUE(Showed(GUIName::GUI_PopupChestHandler)) << "the failed video leaves it open";
            popup->OnClickClose();
        }
        // One close more than needed: after a failed video it is the second, after a watched one
        // it follows the payment. Neither may add another booster.
        popup->OnClickClose();
        if (c.kind != Skill::NONE) {
            EXPECT_EQ(users->CountSkillValid(c.kind) - before, c.added);
        }
        EXPECT_EQ(users->UserData()->ListSkill.size() - owned, static_cast<size_t>(c.added));
        EXPECT_EQ(driver->CurState(), GameState::Playing);
        // An unforced save returns false when nothing is left to write, so the popup has already
        // stored the booster.
        EXPECT_FALSE(users->Save(false)) << "saved at once";
    }
}

TEST_F(RescueOffers, TheLastChanceThrowsABoneForCoinsOrAVideo) {
    GamePlayManager* driver = Play();
    LevelManager* referee = driver->CurrentLEvelControl();
    int declined = 0;
    // The first callback is left empty, so taking the chance has to work without one; the second
    // counts refusals.
    LastChancePopupData data{nullptr, [&] { ++declined; }};
    // The baseline for the bones: each one thrown adds a piece to the referee's list.
    const size_t pieces = referee->ListAllObject.size();

    users->UserData()->CurrentCoin = 3;
    auto* popup = Open<LastChancePopup>(GUIName::GUI_LastChancePopupHandler, {data});
    EXPECT_TRUE(users->IsLastChanePopup());
    EXPECT_EQ(driver->CurState(), GameState::Pausing);
    popup->OnClickLastChanceUseCoin();
    EXPECT_EQ(users->CurrentCoin(), 3);
    EXPECT_TRUE(Showed(GUIName::GUI_LastChancePopupHandler)) << "too few coins: nothing happens";

    users->UserData()->CurrentCoin = 100;
    popup->OnClickLastChanceUseCoin();
    // The repeated press must neither take the price again nor throw a second bone.
    popup->OnClickLastChanceUseCoin();
    EXPECT_EQ(users->CurrentCoin(), 100 - popup->curPrice);
    EXPECT_TRUE(users->isUseLastChance());
    EXPECT_EQ(referee->ListAllObject.size(), pieces + 1) << "one bone";
    EXPECT_EQ(driver->CurState(), GameState::Playing);

    services.video = Video::Plays;
    popup = Open<LastChancePopup>(GUIName::GUI_LastChancePopupHandler, {data});
    popup->OnClickLastChanceVideoAds();
    // Two over the baseline, because the bone paid for with coins is still counted.
    EXPECT_EQ(referee->ListAllObject.size(), pieces + 2);
    // The list was never cleared, so this also shows that the coin purchase reported no event.
    EXPECT_EQ(services.events, std::vector<std::string>{"X2CoinEndgame"});

    popup = Open<LastChancePopup>(GUIName::GUI_LastChancePopupHandler, {data});
    popup->OnClickClose();
    EXPECT_EQ(declined, 1);
    // Taking the chance had set this flag; declining leaves it false, and the level goes on
    // without another bone.
    EXPECT_FALSE(users->isUseLastChance());
    EXPECT_EQ(driver->CurState(), GameState::Playing);
}

}  // namespace
}  // namespace wf
