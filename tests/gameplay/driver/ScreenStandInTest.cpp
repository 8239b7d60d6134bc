/*
 * Plays small levels through the driver and checks that an offer with no screen of its own is
 * answered, so that play goes on or the level ends. Each played test loads a diagram, cuts its
 * rope with a scripted swipe and runs frames until the offer has been asked for. It then reads the
 * driver's state, the user's boosters and the stored copy. The last test turns chest texts into
 * boosters directly, without a level.
 */
#include "gameplay/driver/ScreenStandIn.h"

#include <any>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/ResultScreenData.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {

// The rescue offers have no screens yet: the stand-in answers them as their close buttons do, so
// a level with a bat, a thorn or a chest still comes to its end.
class StandInOffers : public test::DriverTest {
protected:
    // Plays the diagram of that name (beside this test) as a one-sub-level level.
    void Play(const std::string& name) {
        UseLevel({60});
        const std::string file = std::string(WF_TEST_FIXTURES) + "/driver/diagrams/" + name + ".drawio";
        ASSERT_NE(StartLevel([&](GamePlayManager& d) { d.PlayDiagramFile(file); }), nullptr);
        ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 5));
    }
    // A finger swipe across the rope's middle link, through the rope cutter.
    void SwipeAcross(const std::string& ropeId) {
        auto* pc = driver->CurrentLEvelControl()->GetComponent<PuzzleController>();
        RopeParent* rope = nullptr;
        // The loop has no break, so the last line with this id wins. An id that matches no line
        // leaves rope null, which the assertion below reports.
        for (auto& l : pc->ListLines)
            if (l.MxObj.Id == ropeId) rope = l.gameObject->GetComponent<RopeParent>();
        ASSERT_NE(rope, nullptr) << ropeId;
        const auto& links = rope->transform().children();
        ASSERT_FALSE(links.empty());
        // Integer division picks index 2 for both 4 and 5 links. The check for an empty list must
        // come first, or there would be no link to take.
        Transform* middle = links[links.size() / 2];
        Camera* cam = driver->GPCamera.Get();
        auto screen = [cam](Vec3 w) {
            Vec3 s = cam->WorldToScreenPoint(w);
            return Vec2{s.x, s.y};
        };
        ScriptedInput& input = Input::Current()->script();
        input.Restart();
        // The swipe runs along the link's own right axis, from one side of it to the other, so it
        // crosses the link however the rope hangs. Both ends pass through the camera because the
        // script is given screen points.
        input.SwipeAt(0.05f, screen(middle->position() - middle->right()), screen(middle->position() + middle->right()), 0.1f);
    }
    const ResultScreenData* Result() const {
        for (auto& r : Screens().requests)
            if (r.screen == GUIName::GUI_ResultScreenHandler && !r.parameter.empty())
                return std::any_cast<ResultScreenData>(&r.parameter.front());
        return nullptr;
    }
    // The cat of the level falls into a catcher; the declined help gives it up and the level is lost.
    void ExpectTheCaughtCatIsGivenUp(const std::string& level) {
        Play(level);
        SwipeAcross("rope1");
        ASSERT_TRUE(RunUntil([&] { return Screens().CountOf(GUIName::GUI_PopupParrotHelpHandler) == 1; }, 5));
        // This has to be read as soon as the offer is noted, because the answer that comes a
        // little later ends the pause.
        EXPECT_EQ(driver->CurState(), GameState::Pausing) << "the offer pauses play";
        ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 20)) << "the level waits for an answer";
        EXPECT_FALSE(Result()->IsWin);
        EXPECT_FALSE(driver->CurrentLEvelControl()->isUseParrotHelp);
        // Counted again after the level has ended, to show that the declined offer was not made a
        // second time.
        EXPECT_EQ(Screens().CountOf(GUIName::GUI_PopupParrotHelpHandler), 1);
        EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_PopupParrotHelpHandler));
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

TEST_F(StandInOffers, ACatCaughtByAThornIsGivenUp) { ExpectTheCaughtCatIsGivenUp("CatOverThorn"); }

TEST_F(StandInOffers, ACatCaughtByABatIsGivenUp) { ExpectTheCaughtCatIsGivenUp("CatOverBat"); }

TEST_F(StandInOffers, ClosingTheChestGivesOneBoosterOfItsKindAndSaves) {
    Play("ChestOverBase");
    // Starting from no cage booster means that the single one counted later came from the chest.
    ASSERT_EQ(users->CountSkillValid(Skill::CAGE), 0);
    SwipeAcross("rope1");
    ASSERT_TRUE(RunUntil([&] { return Screens().CountOf(GUIName::GUI_PopupChestHandler) == 1; }, 5));
    EXPECT_EQ(driver->CurState(), GameState::Pausing);
    RunSeconds(0.1f);
    EXPECT_EQ(users->CountSkillValid(Skill::CAGE), 1);
    EXPECT_EQ(users->CountSkillValid(Skill::HINT) + users->CountSkillValid(Skill::BOB), 0);
    EXPECT_EQ(driver->CurState(), GameState::Playing) << "play goes on";
    // Loading from storage, and not asking users, shows that the booster was written and not just
    // held in memory.
    auto stored = StorageDataBase::LoadData<UserData>(UserDataService::USER_DATA_PREF);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ListSkill, std::vector<Skill>{Skill::CAGE}) << "saved at once";
}

TEST_F(StandInOffers, ChestTextsNameTheirKind) {
    struct Case {
        std::string text;
        Skill kind;
    };
    // The kind is found by a word inside the text, so "chest of hints" gives HINT. "cagehint"
    // holds two such words and gives CAGE, so cage takes precedence over hint.
    for (const Case& c : std::vector<Case>{{"cage", Skill::CAGE}, {"hint", Skill::HINT}, {"bob", Skill::BOB},
                                           {"cagehint", Skill::CAGE}, {"chest of hints", Skill::HINT}}) {
        users->UserData()->ListSkill.clear();
        ScreenStandIn::AddChestBooster(c.text, 2);
        EXPECT_EQ(users->CountSkillValid(c.kind), 2) << c.text;
        // The list holds one entry for each booster, so a size of 2 shows that no other kind was
        // added beside the expected one.
        EXPECT_EQ(users->UserData()->ListSkill.size(), 2u) << c.text;
    }
    // The loop leaves two entries behind. Clearing the list in memory and then finding the stored
    // one empty shows that the unknown text wrote to storage too.
    users->UserData()->ListSkill.clear();
    ScreenStandIn::AddChestBooster("gold", 1);
    EXPECT_TRUE(users->UserData()->ListSkill.empty());
    auto stored = StorageDataBase::LoadData<UserData>(UserDataService::USER_DATA_PREF);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->ListSkill.empty()) << "a text without a kind still saves";
}

}  // namespace
}  // namespace wf
