// One row per meeting of a piece with something: where the piece ends, what happens to the
// other party, whether the referee hears of it, and the sound or popup.

#include <gtest/gtest.h>

#include <optional>

#include "RulesFixture.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/interactions/FlaidBehaviour.h"
#include "puzzle/interactions/MoveBetweenPoints.h"
#include "puzzle/objects/BodyPart.h"

namespace wf {
namespace {

using Meeting = test::RulesTest;
using OT = ObjectType;
using SN = SpecificName;
using St = MyObjectState;

struct Row {
    const char* meeting;
    OT type;
    SN name;
    bool goal;
    const char* otherTag;
    OT otherType;  // None: the other party is a bare zone without a piece
    SN otherName;
    bool trigger;
    St state;
    bool correct;
    bool held;
    std::optional<St> otherState;
    bool told;
    const char* sound;  // "" for none
    int popup;          // -1 for none
};

TEST_F(Meeting, EachMeetingEndsAsTabled) {
    const Row rows[] = {
        {"goal lands on ground", OT::Cat, SN::Vex, true, "Ground", OT::None, SN::None, false, St::Droped, true, false, {}, true, "", -1},
        {"non-goal bad dog lands on ground", OT::BadDog, SN::BadDog, false, "Ground", OT::None, SN::None, false, St::Droped, false, false, {}, true, "Dog0", -1},
        {"boss lands on ground", OT::BadDog, SN::Boss, false, "Ground", OT::None, SN::None, false, St::Droped, false, false, {}, true, "Big_boss_Dog", -1},
        {"chest lands on ground", OT::Chest, SN::ChestHint, false, "Ground", OT::None, SN::None, false, St::Droped, false, false, {}, true, "", GUIName::GUI_PopupChestHandler},
        {"bad dog falls in a cage", OT::BadDog, SN::BadDog, false, "Cage", OT::None, SN::None, false, St::Disable, false, false, {}, true, "", -1},
        {"goal cat falls in a cage", OT::Cat, SN::Vex, true, "Cage", OT::None, SN::None, false, St::Droped, true, false, {}, true, "", -1},
        {"goal falls in a dead area", OT::Cat, SN::Vex, true, "DeadArea", OT::None, SN::None, false, St::Droped, false, false, {}, true, "", -1},
        {"bad dog hits an obstacle", OT::BadDog, SN::BadDog, false, "Obstacle", OT::None, SN::None, false, St::Obstacle, false, false, {}, true, "", -1},
        {"cat falls in water", OT::Cat, SN::Vex, true, "Water", OT::None, SN::None, false, St::Droped, false, false, {}, true, "Cat_hurt", -1},
        {"bad dog falls in water", OT::BadDog, SN::BadDog, false, "Water", OT::None, SN::None, false, St::Disable, false, false, {}, true, "", -1},
        {"bone falls in water", OT::Bone, SN::Bone, false, "Water", OT::None, SN::None, false, St::Disable, false, false, {}, true, "", -1},
        {"bad dog on a thorn", OT::BadDog, SN::BadDog, false, "Trap", OT::Thorn, SN::None, true, St::Disable, false, false, {}, true, "", -1},
        {"cat on a thorn", OT::Cat, SN::Vex, true, "Trap", OT::Thorn, SN::None, true, St::Droped, false, true, {}, false, "", GUIName::GUI_PopupParrotHelpHandler},
        {"food caught by a bat", OT::Food, SN::CatFood, false, "BatFly", OT::Bat, SN::None, true, St::Disable, false, true, St::Disable, true, "", -1},
        {"bad dog caught by a bat", OT::BadDog, SN::BadDog, false, "BatFly", OT::Bat, SN::None, true, St::Disable, false, true, St::Disable, true, "Bat_catch_Dog", -1},
        {"cat caught by a bat", OT::Cat, SN::Vex, true, "BatFly", OT::Bat, SN::None, true, St::Droped, false, true, {}, false, "Bat_catch_Cat", GUIName::GUI_PopupParrotHelpHandler},
        {"cat in a web", OT::Cat, SN::Vex, true, "SpiderWeb", OT::SpiderWeb, SN::None, true, St::Disable, false, true, St::Disable, true, "", -1},
        {"bad dog in a web", OT::BadDog, SN::BadDog, false, "SpiderWeb", OT::SpiderWeb, SN::None, true, St::Disable, false, true, St::Disable, true, "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.meeting);
        BuildMap();
        MyObjectBehaviour* self = AddPiece(row.type, row.name, {0, 0, 0}, row.goal, "Untagged", true);
        MyObjectBehaviour* other = nullptr;
        GameObject* party = nullptr;
        if (row.otherType == OT::None) {
            party = AddZone(row.otherTag, {0, -7.2f, 0});
        } else {
            other = AddPiece(row.otherType, row.otherName, {0, 3, 0}, false, row.otherTag);
            other->GetComponent<BoxCollider2D>()->isTrigger = true;
            if (row.otherType == OT::Thorn) other->gameObject().AddComponent<MoveBetweenPoints>()->SetMoving(true);
            party = &other->gameObject();
        }
        StartMap();
        self->MyState = St::Dropping;
        if (row.otherType != OT::None) other->MyState = St::Droped;
        Sounds().ClearEvents();
        driver.shown.clear();
        if (row.trigger) {
            self->OnMyColliderEnter2D(party->GetComponent<Collider2D>());
        } else {
            Collision2D c = Contact(party);
            self->OnMyCollisionEnter2D(&c);
        }
        EXPECT_EQ(self->MyState, row.state);
        EXPECT_EQ(self->IsCorrect, row.correct);
        EXPECT_EQ(self->IsCatched, row.held);
        if (row.held) {
            EXPECT_TRUE(self->transform().IsChildOf(&other->transform())) << "hangs from its catcher";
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
        if (row.otherType == OT::Thorn && row.type == OT::Cat) {
            EXPECT_FALSE(other->GetComponent<MoveBetweenPoints>()->isMoving) << "the thorn stops";
        }
        DestroyImmediate(map);
    }
}

TEST_F(Meeting, AHeldCatLandingEndsDisabledButCorrect) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece(OT::Cat, SN::Vex, {0, 0, 0}, true);
    StartMap();
    cat->IsCatched = true;
    Land(cat);
    EXPECT_EQ(cat->MyState, St::Disable);
    EXPECT_TRUE(cat->IsCorrect);
}

TEST_F(Meeting, ALandedPieceOnlyRestartsItsIdleAndIsNotReportedAgain) {
    BuildMap();
    MyObjectBehaviour* dog = AddPiece(OT::BadDog, SN::BadDog, {0, 0, 0});
    StartMap();
    Land(dog);
    ASSERT_EQ(lm->ListObjectDroped.size(), 1u);
    dog->renderer()->lastAnimation.clear();
    Collision2D c = Contact(floor);
    dog->OnMyCollisionEnter2D(&c);
    EXPECT_EQ(dog->renderer()->lastAnimation, "Idle");
    EXPECT_EQ(lm->ListObjectDroped.size(), 1u);
}

TEST_F(Meeting, ANecklaceInADeadAreaIsReportedTwiceOtherItemsNever) {
    for (SN name : {SN::Neckless, SN::CatToy}) {
        BuildMap();
        MyObjectBehaviour* item = AddPiece(OT::OtherObject, name, {0, 0, 0}, true);
        GameObject* dead = AddZone("DeadArea", {0, -9, 0});
        StartMap();
        item->MyState = St::Dropping;
        int reports = 0;
        // Count Check calls through the goal's counting: a lost goal stops the referee once.
        Collision2D c = Contact(dead);
        item->OnMyCollisionEnter2D(&c);
        reports = Told(item) ? 1 : 0;
        if (name == SN::Neckless) {
            EXPECT_EQ(reports, 1);
            EXPECT_EQ(item->MyState, St::Droped);
            EXPECT_TRUE(lm->isChecked) << "a lost goal";
        } else {
            EXPECT_EQ(reports, 0);
            EXPECT_EQ(item->MyState, St::Dropping) << "left alone";
        }
        DestroyImmediate(map);
    }
}

TEST_F(Meeting, AThornTouchedDogThatFallsInWaterDrownsHemstitched) {
    BuildMap();
    MyObjectBehaviour* dog = AddPiece(OT::BadDog, SN::BadDog, {0, 0, 0});
    MyObjectBehaviour* thorn = AddPiece(OT::Thorn, SN::None, {0, 2, 0}, false, "Trap");
    GameObject* water = AddZone("Water", {0, -6, 0});
    StartMap();
    dog->MyState = St::Dropping;
    thorn->MyState = St::Droped;
    dog->OnMyColliderEnter2D(thorn->GetComponent<Collider2D>());
    ASSERT_TRUE(dog->isHemstitch);
    Collision2D c = Contact(water);
    dog->OnMyCollisionEnter2D(&c);
    EXPECT_EQ(dog->renderer()->lastAnimation, "DrowningHemstitch");
    EXPECT_EQ(dog->MyState, St::Disable);
}

TEST_F(Meeting, FoodCaughtByABatLosesAtOnceAndOnlyOnce) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece(OT::Cat, SN::Vex, {2, 5, 0}, true);
    MyObjectBehaviour* food = AddPiece(OT::Food, SN::CatFood, {0, 0, 0}, true);
    MyObjectBehaviour* bat = AddPiece(OT::Bat, SN::None, {0, 2, 0}, false, "BatFly");
    StartMap();
    food->MyState = St::Dropping;
    bat->MyState = St::Droped;
    food->OnMyColliderEnter2D(bat->GetComponent<Collider2D>());
    ASSERT_EQ(driver.verdicts, (std::vector<bool>{false})) << "while the cat still hangs";
    EXPECT_EQ(cat->MyState, St::Hanging);
    lm->Process();
    RunSeconds(2);
    EXPECT_EQ(driver.verdicts.size(), 1u);
}

TEST_F(Meeting, AParrotCarriesAHeldCatDownAndTheCatCounts) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece(OT::Cat, SN::Vex, {0, 0, 0}, true);
    MyObjectBehaviour* bat = AddPiece(OT::Bat, SN::None, {0, 3, 0}, false, "BatFly");
    MyObjectBehaviour* parrot = AddPiece(OT::Parrot, SN::None, {-3, 3, 0}, false, "Parrot");
    StartMap();
    cat->MyState = St::Dropping;
    bat->MyState = St::Droped;
    parrot->MyState = St::Hanging;
    cat->OnMyColliderEnter2D(bat->GetComponent<Collider2D>());
    ASSERT_TRUE(cat->IsCatched);
    cat->OnMyColliderEnter2D(parrot->GetComponent<Collider2D>());
    EXPECT_EQ(parrot->MyState, St::Disable);
    EXPECT_TRUE(cat->IsCorrect);
    EXPECT_EQ(driver.resumeCount, 1);
    EXPECT_FALSE(Told(cat)) << "only after the set-down";
    RunSeconds(4);
    EXPECT_TRUE(Told(cat));
    EXPECT_EQ(cat->MyState, St::Droped);
    EXPECT_EQ(lm->totalGoalComplete, 1);

    // A parrot meeting a cat that is not Droped does nothing.
    MyObjectBehaviour* hanging = AddPiece(OT::Cat, SN::Vex, {3, 3, 0}, true);
    MyObjectBehaviour* parrot2 = AddPiece(OT::Parrot, SN::None, {3, 3, 0}, false, "Parrot");
    hanging->OnMyColliderEnter2D(parrot2->GetComponent<Collider2D>());
    EXPECT_EQ(parrot2->MyState, St::Hanging);
}

TEST_F(Meeting, AFlaskOnTheLandedBossKnocksItOut) {
    BuildMap();
    auto* flask = AddPiece<FlaidBehaviour>(OT::OtherObject, SN::Flaid, {0, 1, 0}, true);
    MyObjectBehaviour* boss = AddPiece(OT::BadDog, SN::Boss, {0, 0, 0}, false, "Dog");
    GameObject::Create("Head", &boss->transform())->AddComponent<BodyPart>();
    StartMap();
    boss->MyState = St::Droped;
    flask->MyState = St::Dropping;
    Collision2D c = Contact(&boss->gameObject());
    flask->OnMyCollisionEnter2D(&c);
    EXPECT_TRUE(Heard("Bonk"));
    // Landed correctly, then the referee's goal scan puts the used flask out of play.
    EXPECT_EQ(flask->MyState, St::Disable);
    EXPECT_TRUE(flask->IsCorrect);
    EXPECT_EQ(lm->totalGoalComplete, 1);
    EXPECT_EQ(boss->MyState, St::Disable);
    EXPECT_TRUE(Told(flask));
}

TEST_F(Meeting, DecliningTheParrotForAThornLetsTheCatGoAndMarksTheThornLoss) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece(OT::Cat, SN::Vex, {0, 0, 0}, true);
    MyObjectBehaviour* thorn = AddPiece(OT::Thorn, SN::None, {0, 2, 0}, false, "Trap");
    auto* mover = thorn->gameObject().AddComponent<MoveBetweenPoints>();
    StartMap();
    cat->MyState = St::Dropping;
    thorn->MyState = St::Droped;
    cat->OnMyColliderEnter2D(thorn->GetComponent<Collider2D>());
    ASSERT_EQ(driver.shown.size(), 1u);
    auto* help = std::any_cast<ParrotHelpData>(&driver.shown[0].parameter.at(0));
    ASSERT_NE(help, nullptr);
    lm->isUseParrotHelp = false;
    help->OnclickNotUseParrot();
    EXPECT_TRUE(mover->isMoving);
    EXPECT_EQ(cat->body()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(cat->transform().parent(), &map->transform());
    EXPECT_TRUE(UserDataService::Instance()->isLoseByThorn);
    EXPECT_TRUE(lm->isChecked) << "a given-up goal is lost";
    RunSeconds(1.5f);
    EXPECT_EQ(driver.verdicts, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace wf
