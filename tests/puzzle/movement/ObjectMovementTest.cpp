// Walks, the loser's walk-off and the exit performances, on pieces made in code.

#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/movement/ExitPerformance.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/referee/LevelManager.h"
#include "engine/tween/Tween.h"

namespace wf {
namespace {

// Sets up a bare map with a LevelManager and a recording gameplay link, without loading a level.
// Tests add pieces through Piece, start a walk, then run engine time and look at position, state
// and completion.
class Movement : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.fixedBound = true;
        GameplayLink::Set(&driver);
        mapObject = GameObject::Create("map");
        lm = mapObject->AddComponent<LevelManager>();
    }
    void TearDown() override {
        // The link points at a member of this fixture, so it is cleared before the fixture goes
        // away.
        GameplayLink::Set(nullptr);
        EngineTest::TearDown();
    }
    // Builds a piece standing at the given point, with its renderer on a child object, and enters
    // it in the LevelManager's list. It does not set the piece's myLevelManager; a test that needs
    // that link sets it itself.
    MyObjectBehaviour* Piece(ObjectType type, SpecificName name, Vec3 at) {
        GameObject* go = GameObject::Create("piece", &mapObject->transform());
        go->transform().SetPosition(at);
        // Kinematic bodies ignore gravity, so a piece with no floor under it stays at its height.
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        go->AddComponent<BoxCollider2D>();
        GameObject* r = GameObject::Create("Renderer", &go->transform());
        auto* rend = r->AddComponent<MyObjectRenderer>();
        auto* p = go->AddComponent<MyObjectBehaviour>();
        p->MyType = type;
        p->MyName = name;
        p->MyRenderer.Reset(rend);
        lm->ListAllObject.emplace_back(p);
        return p;
    }
    RecordingGameplayLink driver;
    GameObject* mapObject = nullptr;
    LevelManager* lm = nullptr;
};

TEST_F(Movement, AWalkWithinItsThresholdEndsAtOnce) {
    struct Case { bool catWalk; float targetX; bool atOnce; };
    // A plain walk stops 1.5 short of the point, a cat going for food uses 0.2 as its threshold.
    for (auto [catWalk, targetX, atOnce] :
         {Case{false, 2.9f, true}, Case{false, 3.2f, false}, Case{true, 1.6f, true}, Case{true, 1.8f, false}}) {
        MyObjectBehaviour* p = Piece(ObjectType::Cat, SpecificName::Vex, {0, 0, 0});
        bool done = false;
        if (catWalk)
            p->CatMoveToPos({targetX, 0}, [&] { done = true; }, false);
        else
            p->MoveToPos({targetX, 0}, [&] { done = true; }, false);
        // No frame has run yet, so a walk that is already close enough must call its completion
        // from inside the call.
        EXPECT_EQ(done, atOnce) << targetX;
        EXPECT_EQ(p->renderer()->lastAnimation, atOnce ? "Idle" : "Run");
        Destroy(&p->gameObject());
    }
}

TEST_F(Movement, ATargetStraightAboveGivesAStillWalkThatStillTakesItsTime) {
    MyObjectBehaviour* p = Piece(ObjectType::Cat, SpecificName::Vex, {1, 0, 0});
    bool done = false;
    p->MoveToPos({1, 5}, [&] { done = true; }, false);
    EXPECT_FALSE(p->renderer()->transform().localFlipped()) << "faces left";
    // Stop point 1 + 1.5 away in x from a level walk: L = sqrt(1.5² + 5²), L × 0.4 s.
    float seconds = std::sqrt(1.5f * 1.5f + 25.0f) * 0.4f;
    // The length is about 5.22, which gives 2.09 s: still walking at 1.99 s, finished by 2.19 s.
    RunSeconds(seconds - 0.1f);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(p->transform().position().x, 1);
    RunSeconds(0.2f);
    EXPECT_TRUE(done);
}

TEST_F(Movement, TheLoserOfAFightWalksOffOncePerPieceOfTheMap) {
    MyObjectBehaviour* winner = Piece(ObjectType::Cat, SpecificName::Muscle, {0, 0, 0});
    MyObjectBehaviour* loser = Piece(ObjectType::BadDog, SpecificName::BadDog, {1, 0, 0});
    Piece(ObjectType::Water, SpecificName::None, {-3, 0, 0});
    winner->myLevelManager.Reset(lm);
    int completions = 0;
    winner->CheckWaterInMapForDogAndMuscle(loser, [&] { ++completions; });
    // The loser is disabled at once, before its walk-off has moved it.
    EXPECT_EQ(loser->MyState, MyObjectState::Disable);
    RunSeconds(6);
    // The map lists three pieces (winner, loser and water), and the completion runs once for each,
    // so a callback passed here must bear repeated calls.
    EXPECT_EQ(completions, 3);
    EXPECT_GT(loser->transform().position().x, 4.5f) << "off the right edge, away from the winner and the water";
}

TEST_F(Movement, OnlyVarietiesWithAPerformanceLeaveTheScreen) {
    for (SpecificName name : {SpecificName::Muscle, SpecificName::Vex, SpecificName::Thief, SpecificName::Boss}) {
        MyObjectBehaviour* cat = Piece(ObjectType::Cat, name, {0, 0, 0});
        cat->IsCorrect = true;
        lm->CheckWaterInMap(cat, nullptr);
        RunSeconds(8);
        // ExitPerformance::Leaves decides what is expected: a piece that leaves ends up inactive,
        // the others stay active.
        EXPECT_EQ(cat->gameObject().activeSelf(), !ExitPerformance::Leaves(name)) << static_cast<int>(name);
        Destroy(&cat->gameObject());
        // Empties the list so that the next variety is tested without the destroyed piece's entry.
        lm->ListAllObject.clear();
    }
}

TEST_F(Movement, StopAutoMoveKillsTheWalkWithoutItsCompletion) {
    MyObjectBehaviour* p = Piece(ObjectType::Cat, SpecificName::Vex, {0, 0, 0});
    p->IsFreeMoving = true;
    bool done = false;
    p->MoveToPos({4, 0}, [&] { done = true; }, false);
    p->StopAutoMove();
    // At 0.4 s per unit, the 2.5 units to the stop point would take 1 s, so 3 s is ample for a
    // surviving walk to report completion.
    RunSeconds(3);
    EXPECT_FALSE(done);
    EXPECT_FALSE(p->IsFreeMoving);
    EXPECT_FALSE(p->canResetDir);
}

}  // namespace
}  // namespace wf
