// One row per meeting of a piece with something: where the piece ends, what happens to the
// other party, whether the referee hears of it, and the sound or popup. Every party is made from
// its real template and every meeting is delivered by the physics step.

#include <gtest/gtest.h>

#include <optional>

#include "RulesFixture.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/interactions/FlaidBehaviour.h"
#include "puzzle/interactions/MoveBetweenPoints.h"

namespace wf {
namespace {

using Meeting = test::RulesTest;
using St = MyObjectState;

// One expected outcome. An empty sound or otherState leaves that point uncompared, while told is
// compared both ways and popup -1 demands that nothing at all was shown.
struct Row {
    const char* meeting;
    const char* piece;  // the falling piece's template
    const char* other;  // what it falls onto or through
    St state;
    bool correct;
    bool held;
    std::optional<St> otherState;
    bool told;
    const char* sound;  // "" for none
    int popup;          // -1 for none
};

TEST_F(Meeting, EachMeetingEndsAsTabled) {
    // A cat held by a bat or thorn is not yet told to the referee, because the parrot popup leaves
    // its fate open. A web offers no such help, so there the cat is disabled and reported at once.
    const Row rows[] = {
        {"goal lands on ground", "Cat", "Floor", St::Droped, true, false, {}, true, "", -1},
        {"non-goal bad dog lands on ground", "BadDog", "Floor", St::Droped, false, false, {}, true, "Dog0", -1},
        {"boss lands on ground", "BossDog", "Floor", St::Droped, false, false, {}, true, "Big_boss_Dog", -1},
        {"chest lands on ground", "ChestHint", "Floor", St::Droped, false, false, {}, true, "", GUIName::GUI_PopupChestHandler},
        {"bad dog falls in a cage", "BadDog", "Cage", St::Disable, false, false, {}, true, "Lock_cage", -1},
        {"goal cat falls in a cage", "Cat", "Cage", St::Droped, true, false, {}, true, "Lock_cage", -1},
        {"goal falls in a dead area", "Cat", "DeadArea", St::Droped, false, false, {}, true, "", -1},
        {"bad dog hits an obstacle", "BadDog", "Obstacle", St::Obstacle, false, false, {}, true, "", -1},
        {"cat falls in water", "Cat", "Water", St::Droped, false, false, {}, true, "Cat_hurt", -1},
        {"bad dog falls in water", "BadDog", "Water", St::Disable, false, false, {}, true, "", -1},
        {"bone falls in water", "Bone", "Water", St::Disable, false, false, {}, true, "", -1},
        {"bad dog on a thorn", "BadDog", "Thorn", St::Disable, false, false, {}, true, "", -1},
        {"cat on a thorn", "Cat", "Thorn", St::Droped, false, true, {}, false, "", GUIName::GUI_PopupParrotHelpHandler},
        {"food caught by a bat", "CatFood", "Bat", St::Disable, false, true, St::Disable, true, "", -1},
        {"bad dog caught by a bat", "BadDog", "Bat", St::Disable, false, true, St::Disable, true, "Bat_catch_Dog", -1},
        {"cat caught by a bat", "Cat", "Bat", St::Droped, false, true, {}, false, "Bat_catch_Cat", GUIName::GUI_PopupParrotHelpHandler},
        {"cat in a web", "Cat", "SpiderWeb", St::Disable, false, true, St::Disable, true, "", -1},
        {"bad dog in a web", "BadDog", "SpiderWeb", St::Disable, false, true, St::Disable, true, "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.meeting);
        BuildMap();
        // Piece and party share x 0, so a fall from 1.5 leads straight to the party at -1.
        MyObjectBehaviour* self = AddPiece(row.piece, {0, 1.5f, 0});
        GameObject* party = Place(row.other, {0, -1, 0});
        MyObjectBehaviour* other = party->GetComponent<MyObjectBehaviour>();
        // The thorn is set moving first, otherwise the later check that it stops would pass
        // without proving anything.
        if (auto* thorn = party->GetComponent<MoveBetweenPoints>()) thorn->SetMoving(true);
        StartMap();
        // The other party is put in the landed state after StartMap; the catcher tests further
        // down prepare their bats and thorns the same way. Parties without a MyObjectBehaviour
        // have no state to set.
        if (other) other->MyState = St::Droped;
        // Sounds made while the map was built and started must not count as part of the meeting.
        Sounds().ClearEvents();
        Drop(self);
        // The wait ends as soon as the piece leaves Dropping. If the meeting never happens it
        // gives up after 3 s, and the state check below reports it.
        RunUntil([&] { return self->MyState != St::Dropping; }, 3);

        EXPECT_EQ(self->MyState, row.state);
        EXPECT_EQ(self->IsCorrect, row.correct);
        EXPECT_EQ(self->IsCatched, row.held);
        if (row.held) {
            EXPECT_TRUE(self->transform().IsChildOf(&party->transform())) << "hangs from its catcher";
        }
        if (row.otherState) {
            EXPECT_EQ(other->MyState, *row.otherState);
        }
        EXPECT_EQ(Told(self), row.told);
        if (*row.sound) {
            EXPECT_TRUE(Heard(row.sound)) << row.sound;
        }
        if (row.popup < 0) {
            EXPECT_TRUE(driver.shown.empty());
        } else {
            EXPECT_EQ(driver.shown.size(), 1u);
            if (!driver.shown.empty()) {
                EXPECT_EQ(driver.shown[0].screen, row.popup);
            }
        }
        // The stop is required for cats alone; the bad dog's row on the same thorn makes no claim
        // about it.
        if (auto* thorn = party->GetComponent<MoveBetweenPoints>(); thorn && self->MyType == ObjectType::Cat) {
            EXPECT_FALSE(thorn->isMoving) << "the thorn stops";
        }
        NextCase();
    }
}

// The flag is set by hand, without a catcher. The same landing by a free cat ends in Droped, as
// the first table row shows, so being held changes the final state but not the correctness.
TEST_F(Meeting, AHeldCatLandingEndsDisabledButCorrect) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece("Cat", {0, 0, 0});
    StartMap();
    cat->IsCatched = true;
    Land(cat);
    EXPECT_EQ(cat->MyState, St::Disable);
    EXPECT_TRUE(cat->IsCorrect);
}

TEST_F(Meeting, ALandedPieceOnlyRestartsItsIdleAndIsNotReportedAgain) {
    BuildMap();
    MyObjectBehaviour* dog = AddPiece("BadDog", {0, 0, 0});
    StartMap();
    Land(dog);
    ASSERT_EQ(lm->ListObjectDroped.size(), 1u);
    // The first landing may have left "Idle" behind, so the name is cleared and can then only come
    // from the second contact.
    dog->renderer()->lastAnimation.clear();
    Collision2D c = Contact(floor);
    // The contact goes straight to the handler, which makes the repeat certain instead of
    // depending on a bounce.
    dog->OnMyCollisionEnter2D(&c);
    EXPECT_EQ(dog->renderer()->lastAnimation, "Idle");
    RunSeconds(1);
    EXPECT_EQ(lm->ListObjectDroped.size(), 1u);
}

TEST_F(Meeting, ANecklaceInADeadAreaIsReportedOtherItemsNever) {
    for (const char* name : {"Neckless", "CatToy"}) {
        SCOPED_TRACE(name);
        BuildMap();
        MyObjectBehaviour* item = AddPiece(name, {0, 0, 0});
        Place("DeadArea", {0, -2, 0});
        StartMap();
        Drop(item);
        // A fixed time is used rather than a wait for a state change, since the toy stays in
        // Dropping throughout and has no end to wait for.
        RunSeconds(1.5f);
        bool necklace = item->MyName == SpecificName::Neckless;
        EXPECT_EQ(Told(item), necklace);
        EXPECT_EQ(item->MyState, necklace ? St::Droped : St::Dropping) << "other items are left alone";
        // The lost necklace makes the referee check the level; the lost toy does not.
        EXPECT_EQ(lm->isChecked, necklace) << "a lost goal";
        NextCase();
    }
}

// The thorn at 0.5 lies between the dog at 2 and the water at -2.5, so the dog is hemstitched
// before it gets wet. The thorn does not hold a dog, which therefore falls on, and the water picks
// the animation that fits its earlier injury.
TEST_F(Meeting, AThornTouchedDogThatFallsInWaterDrownsHemstitched) {
    BuildMap();
    MyObjectBehaviour* dog = AddPiece("BadDog", {0, 2, 0});
    Place("Thorn", {0, 0.5f, 0});
    Place("Water", {0, -2.5f, 0});
    StartMap();
    Drop(dog);
    RunUntil([&] { return dog->isHemstitch; }, 2);
    ASSERT_TRUE(dog->isHemstitch);
    RunUntil([&] { return dog->renderer()->lastAnimation == "DrowningHemstitch"; }, 2);
    EXPECT_EQ(dog->renderer()->lastAnimation, "DrowningHemstitch");
    EXPECT_EQ(dog->MyState, St::Disable);
    // The height is taken once the drowning animation has begun, so the drop of more than one unit
    // is measured in the water and not during the fall towards it.
    float y = dog->transform().position().y;
    RunSeconds(1);
    EXPECT_LT(dog->transform().position().y, y - 1) << "sinks through the water";
}

TEST_F(Meeting, FoodCaughtByABatLosesAtOnceAndOnlyOnce) {
    BuildMap();
    // The cat hangs well to the side of the food's path, so it plays no part in the meeting and
    // its goal is still open when the verdict falls.
    MyObjectBehaviour* cat = AddPiece("Cat", {2.5f, 5, 0});
    MyObjectBehaviour* food = AddPiece("CatFood", {0, 2, 0});
    MyObjectBehaviour* bat = AddPiece("Bat", {0, 0, 0});
    StartMap();
    bat->MyState = St::Droped;
    Drop(food);
    RunUntil([&] { return !driver.verdicts.empty(); }, 2);
    ASSERT_EQ(driver.verdicts, (std::vector<bool>{false})) << "while the cat still hangs";
    EXPECT_EQ(cat->MyState, St::Hanging);
    // The referee is asked to judge again after the loss, and the count below must remain at one
    // verdict.
    lm->Process();
    RunSeconds(2);
    EXPECT_EQ(driver.verdicts.size(), 1u);
}

// Box2D reports no meeting between two kinematic bodies: the parrot and a cat that a bat or a
// thorn holds are both kinematic, and the parrot must reach the cat all the same.
TEST_F(Meeting, TheParrotReachesACatHeldByABatOrAThornAndCarriesItDown) {
    for (const char* catcherName : {"Bat", "Thorn"}) {
        SCOPED_TRACE(catcherName);
        BuildMap();
        MyObjectBehaviour* cat = AddPiece("Cat", {1, 3, 0});
        MyObjectBehaviour* catcher = AddPiece(catcherName, {1, 1, 0});
        StartMap();
        catcher->MyState = St::Droped;
        Drop(cat);
        RunUntil([&] { return cat->IsCatched; }, 2);
        ASSERT_TRUE(cat->IsCatched);
        // These two kinematic checks guard the premise. If either body were dynamic, Box2D would
        // report the meeting by itself and the test would no longer cover the special case.
        ASSERT_EQ(cat->body()->bodyType(), RigidbodyType2D::Kinematic);
        ASSERT_EQ(driver.shown.size(), 1u);
        // Given a pointer, any_cast returns null on a type mismatch instead of throwing, and the
        // assert then catches it. The result points into driver.shown, so that entry must outlive
        // its use.
        auto* help = std::any_cast<ParrotHelpData>(&driver.shown[0].parameter.at(0));
        ASSERT_NE(help, nullptr);

        lm->isUseParrotHelp = true;  // the player pays
        help->OnclickUseParrot();
        EXPECT_TRUE(Heard("Parrot_coming"));
        MyObjectBehaviour* parrot = nullptr;
        // The callback does not return the parrot it brings in, so it is looked up among the map's
        // pieces.
        for (MyObjectBehaviour* p : map->GetComponentsInChildren<MyObjectBehaviour>())
            if (p->MyType == ObjectType::Parrot) parrot = p;
        ASSERT_NE(parrot, nullptr) << "a parrot flies in";
        ASSERT_EQ(parrot->body()->bodyType(), RigidbodyType2D::Kinematic);
        // The parrot becoming Disable is the sign that it has taken the cat. The cat is its child
        // from then on, and play has resumed once.
        RunUntil([&] { return parrot->MyState == St::Disable; }, 4);
        EXPECT_EQ(parrot->MyState, St::Disable) << "the parrot reached the cat";
        EXPECT_TRUE(cat->transform().IsChildOf(&parrot->transform()));
        EXPECT_EQ(driver.resumeCount, 1);
        EXPECT_FALSE(Told(cat)) << "only after the set-down";
        // The rescue counts only when the cat is set down: then the referee is told, the goal is
        // complete and the single verdict is a win.
        RunUntilVerdict(8);
        EXPECT_TRUE(Told(cat));
        EXPECT_EQ(cat->MyState, St::Droped);
        EXPECT_EQ(lm->totalGoalComplete, 1);
        EXPECT_EQ(driver.verdicts, (std::vector<bool>{true}));
        NextCase();
    }
}

// A catcher keeps where the boxes stand between steps; a held piece coming in reach, or the
// catcher's box growing to it, is a meeting all the same.
TEST_F(Meeting, ACatcherMeetsAHeldPieceThatComesInReach) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing; each gets both
        // pieces as arguments.
        void (*reach)(MyObjectBehaviour& cat, MyObjectBehaviour& thorn);
    };
    for (const Case& k : std::vector<Case>{
             {"the held piece is moved in",
              [](MyObjectBehaviour& cat, MyObjectBehaviour& thorn) { cat.transform().SetPosition(thorn.transform().position()); }},
             {"the catcher's box grows",
              [](MyObjectBehaviour& cat, MyObjectBehaviour& thorn) {
                  const Vec2 size = thorn.boxCollider()->size;
                  // The width is twice the distance between the centres because a box grows to
                  // both sides. With the thorn at x 0 and the cat at 3 it becomes 6, so 3 of it
                  // reaches towards the cat.
                  const float reach = 2 * (cat.transform().position().x - thorn.transform().position().x);
                  thorn.boxCollider()->size = Vec2{reach, size.y};
              }},
         }) {
        SCOPED_TRACE(k.change);
        BuildMap();
        MyObjectBehaviour* cat = AddPiece("Cat", {3, 1, 0});
        MyObjectBehaviour* thorn = AddPiece("Thorn", {0, 1, 0});
        StartMap();
        // The cat is marked as held without any catcher having touched it, so the thorn's list
        // starts out empty.
        cat->IsCatched = true;
        // These steps let the thorn take note of the boxes while they are still apart. Without
        // them the change would be part of its first look, and reacting to later changes would go
        // untested.
        RunSeconds(0.1f);
        ASSERT_TRUE(thorn->heldTouching.empty()) << "out of reach";
        k.reach(*cat, *thorn);
        RunSeconds(0.05f);
        EXPECT_EQ(thorn->heldTouching.size(), 1u);
        NextCase();
    }
}

TEST_F(Meeting, AParrotMeetingACatThatIsNotDropedDoesNothing) {
    BuildMap();
    MyObjectBehaviour* hanging = AddPiece("Cat", {3, 3, 0});
    MyObjectBehaviour* parrot = AddPiece("Parrot", {3, 3, 0});
    StartMap();
    // The handler is called directly with the parrot's box. Both pieces keep their state: the
    // parrot is not used up, and the cat, which still hangs, is not marked as caught.
    hanging->OnMyColliderEnter2D(parrot->boxCollider());
    EXPECT_EQ(parrot->MyState, St::Hanging);
    EXPECT_FALSE(hanging->IsCatched);
}

TEST_F(Meeting, AFlaskOnTheLandedBossKnocksItOut) {
    BuildMap();
    MyObjectBehaviour* boss = AddPiece("BossDog", {0, 0, 0});
    auto* flask = AddPiece<FlaidBehaviour>("Flask", {0, 0, 0});
    StartMap();
    Land(boss);
    ASSERT_EQ(boss->MyState, St::Droped);
    // The flask is placed relative to the boss after the landing, since the height at which the
    // boss comes to rest is not known beforehand.
    flask->transform().SetPosition({0, boss->transform().position().y + 1.4f, 0});
    Drop(flask);
    RunUntil([&] { return flask->MyState != St::Dropping; }, 2);
    EXPECT_TRUE(Heard("Bonk"));
    // Landed correctly, then the referee's goal scan puts the used flask out of play.
    EXPECT_EQ(flask->MyState, St::Disable);
    EXPECT_TRUE(flask->IsCorrect);
    EXPECT_EQ(lm->totalGoalComplete, 1);
    EXPECT_EQ(boss->MyState, St::Disable);
    EXPECT_TRUE(Told(flask));
}

// Refusing help undoes the catch: the thorn moves again, and the cat becomes dynamic and returns
// to the map as its parent so that it can fall. The goal counts as lost at once, while the verdict
// is awaited over the following 1.5 s.
TEST_F(Meeting, DecliningTheParrotForAThornLetsTheCatGoAndMarksTheThornLoss) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece("Cat", {0, 2, 0});
    MyObjectBehaviour* thorn = AddPiece("Thorn", {0, 0, 0});
    auto* mover = thorn->GetComponent<MoveBetweenPoints>();
    StartMap();
    thorn->MyState = St::Droped;
    Drop(cat);
    RunUntil([&] { return !driver.shown.empty(); }, 2);
    ASSERT_EQ(driver.shown.size(), 1u);
    auto* help = std::any_cast<ParrotHelpData>(&driver.shown[0].parameter.at(0));
    ASSERT_NE(help, nullptr);
    // The flag is set before the callback, as in the paid case above, so that the referee already
    // knows the player's choice when the popup's answer arrives.
    lm->isUseParrotHelp = false;
    help->OnclickNotUseParrot();
    EXPECT_TRUE(mover->isMoving);
    EXPECT_EQ(cat->body()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(cat->transform().parent(), &map->transform());
    // The cause of the loss is kept in the user data, outside the level's own objects.
    EXPECT_TRUE(UserDataService::Instance()->isLoseByThorn);
    EXPECT_TRUE(lm->isChecked) << "a given-up goal is lost";
    RunSeconds(1.5f);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace wf
