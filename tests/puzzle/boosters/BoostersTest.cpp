#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/screen/GUIName.h"
#include "level/rules/RulesFixture.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/BoosterPopupData.h"
#include "puzzle/boosters/HighLineBehaviour.h"
#include "puzzle/boosters/HighLineManager.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/boosters/MyInputManager.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/cutting/RopeCutter.h"

namespace wf {
namespace {

using St = MyObjectState;

// A gameplay scene's booster side around a map: the bar with one button per booster (one of each
// owned), the highlight pool, the tap input and a camera to tap through.
class Boosters : public test::RulesTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        RulesTest::SetUp();
        rec = UserDataService::Instance();
        rec->SetIsSkill_CAGE_Unlocked(true);
        rec->SetIsSkill_HINT_Unlocked(true);
        rec->SetIsSkill_BOB_Unlocked(true);
        for (Skill s : {Skill::CAGE, Skill::HINT, Skill::BOB})
            while (rec->CountSkillValid(s) > 0) rec->ReMoveSkill(s);
        GameObject* camObject = GameObject::Create("GPCamera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition({0, 0, -10});
        cam = camObject->AddComponent<Camera>();
        cam->orthographicSize = 8;

        bar = GameObject::Create("SkillManager")->AddComponent<SkillManager>();
        bar->BOBPrefab = {"Prefabs/Bob"};
        for (Skill s : {Skill::CAGE, Skill::HINT, Skill::BOB}) {
            auto* button = GameObject::Create(EnumToString(s))->AddComponent<SkillController>();
            button->MySkill = s;
            button->MyPrice = 100;
            bar->ListSKill.emplace_back(button);
        }
        GameObject* highObject = GameObject::Create("HighLineManager");
        highLine = highObject->AddComponent<HighLineManager>();
        highLine->HighLineGoPreFabs = {"Prefabs/Gameplay/HighLight"};
        GameObject* dim = GameObject::Create("Dim");
        dim->transform().SetParent(&highObject->transform());
        dim->SetActive(false);
        highLine->BG = dim;
        taps = GameObject::Create("MyInputManager")->AddComponent<MyInputManager>();
        taps->Init();
    }
    void TearDown() override {
        rec->isShowHint = false;
        RulesTest::TearDown();
    }

    SkillController* Button(Skill s) {
        for (auto& h : bar->ListSKill)
            if (h && h->MySkill == s) return h.Get();
        return nullptr;
    }
    bool AllBlocked(bool blocked) {
        return std::all_of(bar->ListSKill.begin(), bar->ListSKill.end(), [&](auto& h) { return h->IsBlocked() == blocked; });
    }
    int ActiveMarkers() {
        return static_cast<int>(std::count_if(highLine->ListHighLineGo.begin(), highLine->ListHighLineGo.end(),
                                              [](auto& h) { return h && h->gameObject().activeSelf(); }));
    }
    // A tap at a world point, as the player's finger gives it.
    void Tap(Vec2 world) {
        Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        Input::Current()->script().Restart();
        Input::Current()->script().PressAtFrame(1, {s.x, s.y});
        Input::Current()->script().ReleaseAtFrame(2, {s.x, s.y});
        engine->RunFrames(3);
    }
    // A floor wide enough for Bob's walk in from beyond the screen edge.
    void WideFloor() { floor = Place("Floor", {0, kFloorY, 0}, {20, 1}); }

    UserDataService* rec = nullptr;
    Camera* cam = nullptr;
    SkillManager* bar = nullptr;
    HighLineManager* highLine = nullptr;
    MyInputManager* taps = nullptr;
};

// A bad dog that lands beside a landed cat costs the sub-level; caged first, or fought off by Bob,
// it does not, and the booster used is gone from the player's list.
TEST_F(Boosters, TheCageOrBobSavesACatABadDogWouldHaveTaken) {
    for (Skill booster : {Skill::NONE, Skill::CAGE, Skill::BOB}) {
        SCOPED_TRACE(EnumToString(booster));
        BuildMap();
        WideFloor();
        MyObjectBehaviour* cat = AddPiece("Cat", {-1, 0, 0});
        MyObjectBehaviour* dog = AddPiece("BadDog", {2, 0, 0});
        MyObjectBehaviour* boss = AddPiece("BossDog", {-3, 3, 0});
        cat->MyName = SpecificName::Vex;
        StartMap();
        if (booster != Skill::NONE) rec->AddSkill(booster, 1);
        bar->Init();

        if (booster == Skill::CAGE) {
            Button(Skill::CAGE)->OnSkillClick();
            EXPECT_EQ(lm->currentSkillPlaying, Skill::CAGE);
            EXPECT_TRUE(AllBlocked(true));
            EXPECT_FALSE(RopeCutter::CanCut());
            EXPECT_EQ(ActiveMarkers(), 1) << "the dog, not the boss, not the cat";
            EXPECT_TRUE(highLine->BG->activeSelf());
            Tap(cat->position2D());
            Tap(boss->position2D());
            EXPECT_FALSE(cat->IsCatched || boss->IsCatched) << "only a highlighted piece is caged";
            EXPECT_EQ(lm->currentSkillPlaying, Skill::CAGE) << "still waiting";
            EXPECT_EQ(rec->CountSkillValid(Skill::CAGE), 1);
            Tap(dog->position2D());
            EXPECT_TRUE(dog->IsCatched);
            EXPECT_TRUE(Heard("Lock_cage"));
            EXPECT_EQ(ActiveMarkers(), 0);
            EXPECT_FALSE(highLine->BG->activeSelf());
            RunSeconds(1.0f);
            EXPECT_NEAR(dog->transform().localScale().x, 0.6f, 0.05f) << "the caged dog shrinks";
        } else if (booster == Skill::BOB) {
            Button(Skill::BOB)->OnSkillClick();
            EXPECT_EQ(lm->currentSkillPlaying, Skill::BOB);
            EXPECT_FALSE(RopeCutter::CanCut());
            float waited = RunUntil([&] { return lm->currentSkillPlaying == Skill::NONE; }, 8);
            EXPECT_LT(waited, 8.0f);
            auto bob = std::find_if(lm->ListAllObject.begin(), lm->ListAllObject.end(),
                                    [](auto& h) { return h && h->MyType == ObjectType::GoodDog; });
            ASSERT_NE(bob, lm->ListAllObject.end());
            EXPECT_EQ(bob, lm->ListAllObject.begin()) << "looked at before the bad dogs";
            EXPECT_EQ((*bob)->MyState, St::Droped);
            EXPECT_LT(std::abs((*bob)->transform().position().x), 4.5f) << "walked in from beyond the edge";
            EXPECT_NEAR((*bob)->transform().position().y, kFloorY + 0.225f + 0.425f, 0.1f) << "standing on the floor";
        }
        if (booster != Skill::NONE) {
            EXPECT_EQ(lm->currentSkillPlaying, Skill::NONE);
            EXPECT_TRUE(AllBlocked(false));
            EXPECT_EQ(rec->CountSkillValid(booster), 0) << "consumed once played";
            EXPECT_EQ(Button(booster)->Count, 0);
        }

        Land(dog);
        Land(cat);
        RunUntilVerdict(8);
        EXPECT_EQ(driver.verdicts, (std::vector<bool>{booster != Skill::NONE}));
        NextCase();
    }
}

// A booster that cannot play is not consumed; a button with none left opens the offer instead of
// playing; a kind the buttons do not know in the player's list changes no count.
TEST_F(Boosters, NothingIsConsumedWhenABoosterCannotPlayOrNoneIsLeft) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece("Cat", {-1, 0, 0});
    AddPiece("BossDog", {2, 0, 0});
    StartMap();
    rec->AddSkill(static_cast<Skill>(7), 1);
    rec->AddSkill(Skill::CAGE, 1);
    bar->Init();
    EXPECT_EQ(Button(Skill::CAGE)->Count, 1);
    EXPECT_EQ(Button(Skill::BOB)->Count, 0);

    // Only a boss to cage: the cage ends at once, unconsumed, and the offer opens with no argument.
    Button(Skill::CAGE)->OnSkillClick();
    EXPECT_EQ(lm->currentSkillPlaying, Skill::NONE);
    EXPECT_TRUE(AllBlocked(false));
    EXPECT_EQ(rec->CountSkillValid(Skill::CAGE), 1);
    ASSERT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(driver.shown[0].screen, GUIName::GUI_BoosterPopupHandler);
    EXPECT_TRUE(driver.shown[0].parameter.empty());

    // None left: the offer opens with the booster, its price, and whether it could play now.
    rec->ReMoveSkill(Skill::CAGE);
    Button(Skill::CAGE)->OnSkillClick();
    ASSERT_EQ(driver.shown.size(), 2u);
    ASSERT_EQ(driver.shown[1].parameter.size(), 1u);
    auto data = std::any_cast<BoosterPopupData>(driver.shown[1].parameter[0]);
    EXPECT_EQ(data.skill, Skill::CAGE);
    EXPECT_EQ(data.price, 100);
    EXPECT_FALSE(data.isCanUseCurSkill) << "nothing but the boss to cage";
    // Using it from the offer without a grant plays nothing and takes nothing.
    data.useSkill();
    EXPECT_EQ(lm->currentSkillPlaying, Skill::NONE);

    // A locked booster's button is hidden; a paused level takes no booster tap.
    rec->SetIsSkill_BOB_Unlocked(false);
    bar->Init();
    EXPECT_FALSE(Button(Skill::BOB)->gameObject().activeSelf());
    rec->AddSkill(Skill::CAGE, 1);
    driver.state = GameState::Pausing;
    Button(Skill::CAGE)->OnSkillClick();
    EXPECT_EQ(lm->currentSkillPlaying, Skill::NONE);
    EXPECT_EQ(driver.shown.size(), 2u);
    EXPECT_EQ(rec->CountSkillValid(Skill::CAGE), 1);
    EXPECT_EQ(cat->MyState, St::Hanging);
}

// Two hint ropes and a third: the booster rebuilds the sub-level in hint mode, the rebuilt map's
// hint takes one hint and shows the ropes one at a time in their order, blinking red, and the bar
// unblocks 2.2 s after the last one starts to blink.
TEST_F(Boosters, TheHintShowsItsRopesOneAtATimeInHintOrder) {
    auto diagram = test::DiagramText{}
                       .Hook("h1", -2, 5)
                       .Hook("h2", 2, 5)
                       .Hook("h3", 0, 6)
                       .Piece("c", "Cat", 0, 2)
                       .Link("r1", "Rope", "h1", "c", "hint=\"2\"")
                       .Link("r2", "Rope", "h2", "c", "hint=\"1\"")
                       .Link("r3", "Rope", "h3", "c");
    BuildMap(diagram);
    StartMap();
    rec->AddSkill(Skill::HINT, 2);
    bar->Init();
    Button(Skill::HINT)->OnSkillClick();
    EXPECT_TRUE(rec->isShowHint);
    EXPECT_EQ(driver.reloadCount, 1) << "the sub-level is built again";
    EXPECT_EQ(rec->CountSkillValid(Skill::HINT), 2) << "taken when the rebuilt map shows it";

    // The driver's rebuild.
    DestroyImmediate(map);
    BuildMap(diagram);
    PuzzleController* pc = map->GetComponent<PuzzleController>();
    StartMap();
    engine->RunFrames(2);
    RopeParent* r1 = RopeOf(pc, "r1");
    RopeParent* r2 = RopeOf(pc, "r2");
    RopeParent* r3 = RopeOf(pc, "r3");
    auto* holder = map->GetComponent<HintCutRope>();
    EXPECT_EQ(rec->CountSkillValid(Skill::HINT), 1);
    EXPECT_TRUE(AllBlocked(true));
    EXPECT_TRUE(r2->isShowingHint);
    EXPECT_FALSE(r1->isShowingHint || r3->isShowingHint);
    auto* link = r2->transform().GetChild(1)->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(link, nullptr);
    float lowest = 1;
    for (int i = 0; i < 30; ++i) {
        engine->Step();
        lowest = std::min(lowest, link->color.a);
    }
    EXPECT_EQ(link->color.r, 1.0f);
    EXPECT_EQ(link->color.g, 0.0f);
    EXPECT_NEAR(lowest, 0.65f, 0.05f) << "blinks between 1 and 0.65";

    // The hinted cut, as the rope cutter makes it: the next rope in order blinks.
    r2->isShowingHint = false;
    r2->IsCuted = true;
    holder->CheckShowHint();
    EXPECT_TRUE(r1->isShowingHint);
    EXPECT_FALSE(r3->isShowingHint);
    RunSeconds(2.0f);
    EXPECT_TRUE(AllBlocked(true));
    RunSeconds(0.4f);
    EXPECT_TRUE(AllBlocked(false));
    EXPECT_TRUE(rec->isShowHint) << "hint mode lasts until the sub-level changes";

    // Built again in hint mode with no hint left (a restart that keeps hint mode): no hint is
    // shown for nothing, and hint mode goes off.
    rec->ReMoveSkill(Skill::HINT);
    DestroyImmediate(map);
    BuildMap(diagram);
    pc = map->GetComponent<PuzzleController>();
    StartMap();
    engine->RunFrames(2);
    EXPECT_FALSE(RopeOf(pc, "r2")->isShowingHint);
    EXPECT_FALSE(rec->isShowHint);
    EXPECT_TRUE(AllBlocked(false));
}

}  // namespace
}  // namespace wf
