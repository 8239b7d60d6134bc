// The referee's decisions on small built maps, with ropes cut as the rope cutter cuts them.

#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/core/Time.h"

namespace wf {
namespace {

using Referee = test::RulesTest;
using OT = ObjectType;
using SN = SpecificName;
using St = MyObjectState;

// The fall and the wait for the verdict are timed apart: the test first steps to the landing
// itself, then lets RunUntilVerdict count from there.
TEST_F(Referee, ALoneCatLandingWinsASecondAfterTheLandingAndOnlyOnce) {
    test::DiagramText d;
    d.Hook("h", 0, 5).Piece("c", "Cat", 0, 2).Link("r", "Rope", "h", "c");
    BuildMap(d);
    auto* pc = map->GetComponent<PuzzleController>();
    StartMap();
    auto* cat = Piece(pc, "c")->GetComponent<MyObjectBehaviour>();
    cat->MyName = SN::Vex;
    Cut(RopeOf(pc, "r"));
    ASSERT_EQ(cat->MyState, St::Dropping);
    ASSERT_EQ(lm->ListObjectDropping.size(), 1u);
    float fell = 0;
    // Told becomes true once the cat is in lm->ListObjectDroped. The 5 s cap, counted in simulated
    // frame time, ends the loop if the cat never lands.
    while (!Told(cat) && fell < 5) {
        engine->Step();
        fell += engine->options().frameTime;
    }
    ASSERT_TRUE(Told(cat)) << "the cat reaches the floor";
    EXPECT_TRUE(cat->IsCorrect);
    // Counting starts at the landing, so waited holds only the referee's delay. It grows by whole
    // frames, which is why the check allows 0.05 s either way.
    float waited = RunUntilVerdict(3);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{true}));
    EXPECT_NEAR(waited, 1.0f, 0.05f);
    // The landed cat is reported every frame for 1.5 s; still one verdict and one counted goal.
    RunSeconds(7);
    EXPECT_EQ(driver.verdicts.size(), 1u);
    EXPECT_EQ(lm->totalGoalComplete, 1);
    EXPECT_FALSE(cat->gameObject().activeSelf()) << "a plain cat leaves the screen";
}

TEST_F(Referee, AGoalInWaterLosesAtOnceWhateverStillHangs) {
    test::DiagramText d;
    d.Hook("h1", -2, 5).Piece("a", "Cat", -2, 2).Link("r1", "Rope", "h1", "a");
    d.Hook("h2", 2, 5).Piece("b", "Cat", 2, 2).Link("r2", "Rope", "h2", "b");
    BuildMap(d);
    auto* pc = map->GetComponent<PuzzleController>();
    // Place parents the template to the map, so it can only run after BuildMap. The water lies at
    // x 2, under b alone.
    Place("Water", {2, -3, 0});
    StartMap();
    // Only b falls. Cat a still hangs on r1, and the loss must come without waiting for it.
    Cut(RopeOf(pc, "r2"));
    float waited = RunUntilVerdict(5);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{false}));
    // This wait includes b's fall from y 2 to the water at y -3, so it gets a loose upper limit
    // and not an exact time.
    EXPECT_LT(waited, 3.0f);
    EXPECT_EQ(Piece(pc, "a")->GetComponent<MyObjectBehaviour>()->MyState, St::Hanging);
    EXPECT_TRUE(lm->isChecked);
}

TEST_F(Referee, ABarrierStrictlyBetweenDogAndCatProtects) {
    // A barrier at the cat's or the dog's own x stands on a shelf above it.
    struct Case { float barrierX; bool win; };
    // The cat is at x 0 and the dog at x 4. Only 2 lies strictly between them and wins; 0 and 4
    // are equal to one end and must lose.
    for (auto [barrierX, win] : {Case{2, true}, Case{0, false}, Case{4, false}}) {
        SCOPED_TRACE(barrierX);
        BuildMap();
        MyObjectBehaviour* cat = AddPiece("Cat", {0, 0, 0});
        MyObjectBehaviour* dog = AddPiece("BadDog", {4, 0, 0});
        MyObjectBehaviour* wall = AddPiece("Barrier", {barrierX, 0, 0});
        cat->MyName = SN::Vex;
        bool shelf = barrierX == 0 || barrierX == 4;
        if (shelf) Place("Floor_Small", {barrierX, -3.5f, 0});
        StartMap();
        if (shelf) {
            // Land would put the wall at y -5.7, below the shelf at -3.5, so here it is placed
            // just above the shelf and dropped by hand.
            wall->transform().SetPosition({barrierX, -2.2f, 0});
            Drop(wall);
            RunUntil([&] { return wall->MyState != St::Dropping; }, 3);
        } else {
            Land(wall);
        }
        ASSERT_EQ(wall->MyState, St::Droped) << "a barrier lands like any piece";
        // The barrier is already down when the dog and the cat land, so it counts from the first
        // moment the two are on the floor together.
        Land(dog);
        Land(cat);
        RunUntilVerdict(6);
        EXPECT_EQ(driver.verdicts, (std::vector<bool>{win}));
        EXPECT_EQ(dog->MyState == St::Droped, win) << "a protected cat is never attacked";
        // Clears the recorded verdicts and the floor pointer. Without this the next case would see
        // the old verdict at once and land on a floor destroyed with its map.
        NextCase();
    }
}

TEST_F(Referee, TheBossIgnoresABoneThatAnOrdinaryBadDogPrefers) {
    for (const char* dogName : {"BadDog", "BossDog"}) {
        SCOPED_TRACE(dogName);
        BuildMap();
        MyObjectBehaviour* cat = AddPiece("Cat", {0, 0, 0});
        // The bone is 2 units from the dog and the cat is 4.5, so both targets lie on the dog's
        // left with the bone nearer.
        MyObjectBehaviour* bone = AddPiece("Bone", {2.5f, 0, 0});
        MyObjectBehaviour* dog = AddPiece(dogName, {4.5f, 0, 0});
        cat->MyName = SN::Vex;
        StartMap();
        Land(bone);
        Land(cat);
        // The dog lands last, with both targets already down. Its choice shows in the states as
        // soon as Land returns, so no more frames run before the checks.
        Land(dog);
        // Read from the piece itself and not from dogName; the test sets no name on the dog.
        bool boss = dog->MyName == SN::Boss;
        EXPECT_EQ(bone->MyState, boss ? St::Droped : St::Disable);
        EXPECT_EQ(dog->MyState, boss ? St::DoingAction : St::Disable);
        EXPECT_EQ(cat->MyState == St::DoingAction, boss) << "the boss goes for the cat";
        RunUntilVerdict(6);
        EXPECT_EQ(driver.verdicts, (std::vector<bool>{!boss}));
        NextCase();
    }
}

TEST_F(Referee, TheStrongCatBeatsABadDogAndKeepsTheWin) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece("Cat_Muscle", {0, 0, 0});
    MyObjectBehaviour* dog = AddPiece("BadDog", {3, 0, 0});
    StartMap();
    Land(dog);
    Land(cat);
    // The dog is out as soon as the cat has landed, before any verdict is given.
    EXPECT_EQ(dog->MyState, St::Disable);
    RunUntilVerdict(6);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{true}));
    // Lets the fight play out before its sound and the dog's IsCorrect are checked, and gives a
    // wrong second verdict time to show up.
    RunSeconds(6);
    EXPECT_TRUE(dog->IsCorrect) << "beaten";
    EXPECT_TRUE(Heard("Combat_Bob"));
    EXPECT_EQ(driver.verdicts.size(), 1u);
}

TEST_F(Referee, ALandedGlassMakesTheCatFleeAndLoses) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece("Cat", {0, 0, 0});
    MyObjectBehaviour* glass = AddPiece("Glass", {2, 0, 0});
    cat->MyName = SN::Vex;
    StartMap();
    Land(cat);
    // The cat is already on the floor when the glass lands, so the sound and the cat's reaction
    // are there when Land returns.
    Land(glass);
    EXPECT_TRUE(Heard("Broken_glass_1"));
    EXPECT_EQ(cat->MyState, St::DoingAction);
    float x0 = cat->transform().position().x;
    RunUntilVerdict(8);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{false}));
    // The glass lies to the right at x 2, so fleeing means a smaller x, by more than one unit.
    EXPECT_LT(cat->transform().position().x, x0 - 1) << "runs away from the glass";
}

TEST_F(Referee, TheDrainOpensAtTheSecondCutAndNeverAgain) {
    BuildMap();
    MyObjectBehaviour* drain = AddPiece("Drain", {0, -6, 0});
    StartMap();
    EXPECT_EQ(drain->MyState, St::Droped) << "a drain stands in the map from the start";
    auto* box = drain->boxCollider();
    EXPECT_FALSE(box->enabled()) << "a landed drain starts closed";
    // Reports a fresh bare rope straight to the referee. No piece hangs on it, so only the drain's
    // count of cuts is exercised.
    auto cut = [&] {
        GameObject* r = GameObject::Create("rope", &map->transform());
        lm->CheckRopeCuttedToDrain(r->AddComponent<RopeParent>());
    };
    cut();
    EXPECT_FALSE(box->enabled());
    cut();
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(drain->renderer()->lastAnimation, "Run");
    RunSeconds(6);
    EXPECT_EQ(drain->MyState, St::Disable);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(lm->listDrain.empty());
    // Three cuts are more than the two that opened the drain, so even a count begun anew would
    // reach its opening here.
    cut();
    cut();
    cut();
    RunSeconds(1);
    EXPECT_FALSE(box->enabled()) << "a burst drain stays shut";
}

TEST_F(Referee, CuttingTheHookRopeDropsAChainOfPiecesButAnotherHookHoldsIt) {
    for (bool secondHook : {false, true}) {
        SCOPED_TRACE(secondHook);
        test::DiagramText d;
        // The chain is hook h, rope r1, a, rope r2, b. With the second hook, b also hangs from h2
        // on r3.
        d.Hook("h", 0, 6).Piece("a", "Cat", 0, 3.5f).Piece("b", "Cat", 0, 1).Link("r1", "Rope", "h", "a");
        d.Link("r2", "Rope", "a", "b");
        if (secondHook) d.Hook("h2", 2, 3).Link("r3", "Rope", "h2", "b");
        BuildMap(d);
        auto* pc = map->GetComponent<PuzzleController>();
        StartMap();
        auto* a = Piece(pc, "a")->GetComponent<MyObjectBehaviour>();
        auto* b = Piece(pc, "b")->GetComponent<MyObjectBehaviour>();
        // b is not linked to r1, yet it must share a's fate. With h2, a still hangs through r2, b
        // and r3; without it both fall.
        Cut(RopeOf(pc, "r1"));
        St expected = secondHook ? St::Hanging : St::Dropping;
        EXPECT_EQ(a->MyState, expected);
        EXPECT_EQ(b->MyState, expected);
        EXPECT_EQ(lm->ListObjectDropping.size(), secondHook ? 0u : 2u);
        DestroyImmediate(map);
    }
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

// Letters report no landing, so a letter cut first must not hold back the cat's verdict.
TEST_F(Referee, ALetterCutFirstDoesNotHoldBackTheVerdict) {
    test::DiagramText d;
    d.Hook("hl", -2, 5).Piece("l", "Letter_C", -2, 2).Link("rl", "Rope", "hl", "l");
    d.Hook("hc", 2, 5).Piece("c", "Cat", 2, 2).Link("rc", "Rope", "hc", "c");
    BuildMap(d);
    auto* pc = map->GetComponent<PuzzleController>();
    StartMap();
    Cut(RopeOf(pc, "rl"));
    // Gives the letter time to land while the cat still hangs, so no verdict may come yet.
    RunSeconds(2);
    EXPECT_TRUE(driver.verdicts.empty());
    Cut(RopeOf(pc, "rc"));
    RunUntilVerdict(6);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{true})) << "the landed letter left the falling list";
}

}  // namespace
}  // namespace wf
