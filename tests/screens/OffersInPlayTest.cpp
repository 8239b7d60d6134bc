// The offers a falling piece opens, answered in a level as a player answers them: the parrot's
// help declined gives the caught cat up, the chest closed gives its booster, the last chance bought
// saves a cat from a bad dog and declined lets the dog have it; play waits meanwhile.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ScriptedServices.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "framework/core/MessageBus.h"
#include "framework/storage/StorageDataBase.h"
#include "gameplay/driver/GamePlayManager.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"
#include "screens/offers/chest/PopupChest.h"
#include "screens/offers/lastchance/LastChancePopup.h"
#include "screens/offers/parrot/PopupParrotHelp.h"
#include "screens/result/ResultScreen.h"

namespace wf {
namespace {

// The tests share one path: Play starts a diagram, SwipeAcross cuts a rope, RunUntil waits for the
// offer that the fall opens, and the answer is given by pressing the popup's button. Outcomes are
// read from the driver, the player record and the result screen.
class OffersInPlay : public test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        MessageBus::Instance()->Initialize();
        AddScreen(GUIName::GUI_PopupParrotHelpHandler, "PopupParrotHelpHandler", "PopupParrotHelp");
        AddScreen(GUIName::GUI_PopupChestHandler, "PopupChestHandler", "PopupChest");
        AddScreen(GUIName::GUI_ResultScreenHandler, "ResultScreenHandler", "ResultScreen");
        AddScreen(GUIName::GUI_LastChancePopupHandler, "LastChancePopupHandler", "LastChancePopup");
    }
    // Plays the diagram of that name (beside this test) as a one-sub-level level.
    void Play(const std::string& name) {
        // An empty story config leaves no chapter to show before play, and a fake level of 0 means
        // no replay pick replaces level 1.
        UseLevels(1);
        configs->StoryConfig = {};
        users->SetCurrentLevel(1);
        users->SetCurrentLevelFake(0);
        ASSERT_TRUE(TemplateLibrary::Current().InstantiateScene("Scenes/GamePlay"));
        driver = GamePlayManager::Instance();
        // The diagram is handed over before Init is started. The level counts as ready only when
        // the driver reaches Playing, for which it has ten seconds of game time.
        driver->PlayDiagramFile(std::string(WF_TEST_FIXTURES) + "/diagrams/" + name + ".drawio");
        driver->StartCoroutine(driver->Init());
        ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 10));
    }
    // Seconds are game time, added up by the engine's frame time, not by a real clock. The
    // condition is tested before each frame and once more at the end, so one that already holds
    // runs no frame and one met by the last frame still counts.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += engine->options().frameTime) {
            if (done()) return true;
            engine->RunFrames(1);
        }
        return done();
    }
    // A finger swipe across the rope's middle link, through the rope cutter.
    void SwipeAcross(const std::string& ropeId) {
        auto* pc = driver->CurrentLEvelControl()->GetComponent<PuzzleController>();
        RopeParent* rope = nullptr;
        for (auto& l : pc->ListLines)
            if (l.MxObj.Id == ropeId) rope = l.gameObject->GetComponent<RopeParent>();
        ASSERT_NE(rope, nullptr) << ropeId;
        const auto& links = rope->transform().children();
        ASSERT_FALSE(links.empty());
        // Integer division picks the middle: of 5 links it takes index 2, of 4 also index 2. The
        // list must not be empty, hence the check above.
        Transform* middle = links[links.size() / 2];
        Camera* cam = driver->GPCamera.Get();
        auto screen = [cam](Vec3 w) {
            Vec3 s = cam->WorldToScreenPoint(w);
            return Vec2{s.x, s.y};
        };
        ScriptedInput& input = Input::Current()->script();
        input.Restart();
        // The swipe runs along the link's own right axis, from one side of it to the other, so it
        // turns with the rope. Both points are worked out now, before any frame runs, from where
        // the link is at the time of the call.
        input.SwipeAt(0.05f, screen(middle->position() - middle->right()), screen(middle->position() + middle->right()), 0.1f);
    }
    bool Showed(int screen) const { return manager->IsShowed(screen); }

    // The cat falls into a catcher; the help is declined after a second and the level is lost.
    void ExpectTheDeclinedHelpGivesTheCatUp(const std::string& level) {
        Play(level);
        SwipeAcross("rope1");
        ASSERT_TRUE(RunUntil([&] { return Showed(GUIName::GUI_PopupParrotHelpHandler); }, 5));
        EXPECT_EQ(driver->CurState(), GameState::Pausing) << "the offer pauses play";
        // Time goes on while the offer is open; if the level did not wait, the result could show
        // within this second.
        RunSeconds(1);
        EXPECT_FALSE(Showed(GUIName::GUI_ResultScreenHandler)) << "the level waits for an answer";
        manager->GetGUI<PopupParrotHelp>(GUIName::GUI_PopupParrotHelpHandler)->btnClose->Press();
        ASSERT_TRUE(RunUntil([&] { return Showed(GUIName::GUI_ResultScreenHandler); }, 20));
        EXPECT_FALSE(manager->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)->IsWin());
        // Declining must not mark the parrot's help as used.
        EXPECT_FALSE(driver->CurrentLEvelControl()->isUseParrotHelp);
        // The streamed errors.front() is evaluated only when the check fails, so it is not called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // A bad dog with the cat hanging under it falls with it; the last chance opens as the dog is
    // about to attack, and the level waits for the answer.
    LastChancePopup* FallWithTheDog() {
        Play("CatUnderDog");
        SwipeAcross("rope1");
        EXPECT_TRUE(RunUntil([&] { return Showed(GUIName::GUI_LastChancePopupHandler); }, 8));
        EXPECT_EQ(driver->CurState(), GameState::Pausing) << "the offer pauses play";
        // Three seconds without an answer must leave the level unprocessed. The popup is returned
        // still open, so the caller decides whether to pay or decline.
        RunSeconds(3);
        EXPECT_FALSE(driver->CurrentLEvelControl()->isProcessed) << "the level waits for an answer";
        return manager->GetGUI<LastChancePopup>(GUIName::GUI_LastChancePopupHandler);
    }
    // Waits up to 20 seconds for the result screen, since the fall and the animals' moves have to
    // play out before the level is decided.
    bool ResultWon() {
        EXPECT_TRUE(RunUntil([&] { return Showed(GUIName::GUI_ResultScreenHandler); }, 20));
        return manager->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)->IsWin();
    }
    // Too few coins or a failed video leave the offer open and spend nothing; paying throws the
    // bone, the dog goes for it, and the cat is won.
    void ExpectTheBoneWinsTheCat(bool byVideo) {
        // 3 coins are too few for the offer and the video is set to fail, so the first press is
        // refused whichever button the caller chose.
        users->UserData()->CurrentCoin = 3;
        LastChancePopup* popup = FallWithTheDog();
        services.video = Video::Fails;
        (byVideo ? popup->btnAds : popup->btnCoin)->Press();
        EXPECT_TRUE(Showed(GUIName::GUI_LastChancePopupHandler));
        EXPECT_EQ(users->CurrentCoin(), 3);
        // The hold must outlast a refused payment, or the dog would attack while the offer is
        // still open.
        EXPECT_TRUE(driver->CurrentLEvelControl()->IsLastChanceHeld()) << "nothing granted";

        users->UserData()->CurrentCoin = 100;
        services.video = Video::Plays;
        (byVideo ? popup->btnAds : popup->btnCoin)->Press();
        // One more press after the payment, on the coin button in both variants. After a video the
        // balance must still be 100, and after coins the price must be missing only once.
        popup->btnCoin->Press();
        EXPECT_EQ(users->CurrentCoin(), byVideo ? 100 : 100 - popup->curPrice) << "paid once";
        if (!byVideo) {
            auto stored = StorageDataBase::LoadData<UserData>(UserDataService::USER_DATA_PREF);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->CurrentCoin, 100 - popup->curPrice) << "the balance is saved at once";
        }
        // The list holds exactly one entry for the video variant, so the failed attempt reported
        // nothing; paying with coins reports nothing at all.
        EXPECT_EQ(services.events, byVideo ? std::vector<std::string>{"X2CoinEndgame"} : std::vector<std::string>{});
        EXPECT_TRUE(users->isUseLastChance());
        EXPECT_EQ(driver->CurState(), GameState::Playing);
        EXPECT_TRUE(ResultWon());
    }

    using Video = test::ScriptedServices::Video;
    test::ScriptedServices services;
    GamePlayManager* driver = nullptr;
};

TEST_F(OffersInPlay, TheLastChanceBoughtWithCoinsSavesTheCatFromTheDog) { ExpectTheBoneWinsTheCat(false); }

TEST_F(OffersInPlay, TheLastChanceBoughtWithAVideoSavesTheCatFromTheDog) { ExpectTheBoneWinsTheCat(true); }

TEST_F(OffersInPlay, TheLastChanceDeclinedLetsTheDogTakeTheCatAndIsNotOfferedAgain) {
    LastChancePopup* popup = FallWithTheDog();
    const int coins = users->CurrentCoin();
    popup->btnClose->Press();
    EXPECT_FALSE(Showed(GUIName::GUI_LastChancePopupHandler));
    EXPECT_FALSE(users->isUseLastChance());
    // Here a false result is the pass: RunUntil plays the full four seconds without the popup
    // coming back.
    EXPECT_FALSE(RunUntil([&] { return Showed(GUIName::GUI_LastChancePopupHandler); }, 4)) << "offered once";
    EXPECT_FALSE(ResultWon());
    EXPECT_EQ(users->CurrentCoin(), coins);
}

TEST_F(OffersInPlay, ACatCaughtByAThornIsGivenUpWhenTheHelpIsDeclined) {
    // A thorn and a bat are different catchers, but the refusal must end the same way, so both
    // tests share one helper.
    ExpectTheDeclinedHelpGivesTheCatUp("CatOverThorn");
}

TEST_F(OffersInPlay, ACatCaughtByABatIsGivenUpWhenTheHelpIsDeclined) { ExpectTheDeclinedHelpGivesTheCatUp("CatOverBat"); }

TEST_F(OffersInPlay, ClosingTheChestGivesOneBoosterOfItsKindAndSaves) {
    Play("ChestOverBase");
    // Starting from no cage booster, the count of 1 after closing can only come from the chest.
    ASSERT_EQ(users->CountSkillValid(Skill::CAGE), 0);
    SwipeAcross("rope1");
    ASSERT_TRUE(RunUntil([&] { return Showed(GUIName::GUI_PopupChestHandler); }, 5));
    EXPECT_EQ(driver->CurState(), GameState::Pausing);
    manager->GetGUI<PopupChest>(GUIName::GUI_PopupChestHandler)->btnClose->Press();
    EXPECT_EQ(users->CountSkillValid(Skill::CAGE), 1);
    // The sum covers the other two kinds at once, so a booster of the wrong kind or an extra one
    // fails here.
    EXPECT_EQ(users->CountSkillValid(Skill::HINT) + users->CountSkillValid(Skill::BOB), 0);
    EXPECT_EQ(driver->CurState(), GameState::Playing) << "play goes on";
    auto stored = StorageDataBase::LoadData<UserData>(UserDataService::USER_DATA_PREF);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ListSkill, std::vector<Skill>{Skill::CAGE}) << "saved at once";
}

TEST_F(OffersInPlay, ChestTextsNameTheirKind) {
    struct Case {
        std::string text;
        Skill kind;
    };
    // The kind is found inside a longer text, as in "chest of hints", and when two kinds appear,
    // as in "cagehint", cage wins over hint.
    for (const Case& c : std::vector<Case>{{"cage", Skill::CAGE}, {"hint", Skill::HINT}, {"bob", Skill::BOB},
                                           {"cagehint", Skill::CAGE}, {"chest of hints", Skill::HINT}}) {
        // Emptied for each case, so the size of 2 counts this call's boosters alone.
        users->UserData()->ListSkill.clear();
        PopupChest::setAddBuff(c.text, 2);
        EXPECT_EQ(users->CountSkillValid(c.kind), 2) << c.text;
        EXPECT_EQ(users->UserData()->ListSkill.size(), 2u) << c.text;
    }
    users->UserData()->ListSkill.clear();
    // The list was cleared only in the live record, so the stored copy shows as empty because this
    // call wrote it, although no kind matched.
    PopupChest::setAddBuff("gold", 1);
    EXPECT_TRUE(users->UserData()->ListSkill.empty());
    auto stored = StorageDataBase::LoadData<UserData>(UserDataService::USER_DATA_PREF);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->ListSkill.empty()) << "a text without a kind still saves";
}

}  // namespace
}  // namespace wf
