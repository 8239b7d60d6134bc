// The last chance on the referee's side: a bad dog about to attack a landed cat waits for the
// player's answer when the game offers it; a bone thrown in saves the cat, a no lets the attack go
// on, and without the game's hook (the level tools) the attack goes on at once, as ever.

#include <gtest/gtest.h>

#include <cmath>

#include "level/rules/RulesFixture.h"
#include "player/UserDataService.h"

namespace wf {
namespace {

using St = MyObjectState;

class LastChance : public test::RulesTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
};

TEST_F(LastChance, TheDogWaitsForTheAnswerAndABoneSavesTheCat) {
    enum class Answer { NoHook, Refused, Declined, Bone, BoneForABoss, BoneForTwoDogs };
    struct Case {
        Answer answer;
        bool offered, win;
    };
    UserDataService* rec = UserDataService::Instance();
    for (auto [answer, offered, win] : {Case{Answer::NoHook, false, false}, Case{Answer::Refused, false, false},
                                        Case{Answer::Declined, true, false}, Case{Answer::Bone, true, true},
                                        Case{Answer::BoneForABoss, false, false},
                                        Case{Answer::BoneForTwoDogs, false, false}}) {
        SCOPED_TRACE(static_cast<int>(answer));
        BuildMap();
        MyObjectBehaviour* cat = AddPiece("Cat", {-1, 0, 0});
        MyObjectBehaviour* dog = AddPiece(answer == Answer::BoneForABoss ? "BossDog" : "BadDog", {2, 0, 0});
        MyObjectBehaviour* second = answer == Answer::BoneForTwoDogs ? AddPiece("BadDog", {-3.5f, 0, 0}) : nullptr;
        cat->MyName = SpecificName::Vex;
        StartMap();
        EXPECT_FALSE(rec->IsLastChanePopup()) << "a new attempt earns a new last chance";
        int asked = 0;
        LastChancePopupData offer;
        if (answer != Answer::NoHook)
            lm->OfferLastChance = [&](const LastChancePopupData& data) {
                ++asked;
                offer = data;
                return answer != Answer::Refused;  // refused: another popup is up
            };

        if (second) Land(second);
        Land(dog);
        Land(cat);
        EXPECT_EQ(lm->IsLastChanceHeld(), offered);
        EXPECT_EQ(rec->IsLastChanePopup(), offered);
        if (offered) {
            // The cat is reported for a while after landing and the win test asks for a verdict:
            // neither reopens the offer nor ends the sub-level while the player thinks.
            RunSeconds(5);
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(driver.verdicts.empty());
            EXPECT_EQ(cat->MyState, St::Droped) << "the cat stays to hear the answer";
            EXPECT_EQ(dog->MyState, St::Droped);
            if (answer == Answer::Declined) offer.OnclickNotUseLastChance();
            if (answer == Answer::Bone) lm->SpawnBone();
        }
        RunUntilVerdict(10);
        EXPECT_EQ(driver.verdicts, (std::vector<bool>{win}));
        EXPECT_FALSE(lm->IsLastChanceHeld());
        EXPECT_LE(asked, 1) << "once per attempt";
        if (answer == Answer::Bone) {
            EXPECT_EQ(dog->MyState, St::Disable) << "the dog went for the bone";
            EXPECT_NE(cat->MyState, St::DoingAction) << "and left the cat alone";
        } else {
            EXPECT_EQ(cat->MyState, St::DoingAction) << "attacked";
        }
        NextCase();
    }
}

// A bone that never reaches the floor (here: stuck in the air after its flight) still counts
// where it lies once the wait is over: it was paid for, and the dog goes for it.
TEST_F(LastChance, ABoneThatNeverLandsStillSavesTheCatAfterTheWait) {
    BuildMap();
    MyObjectBehaviour* cat = AddPiece("Cat", {-1, 0, 0});
    MyObjectBehaviour* dog = AddPiece("BadDog", {2, 0, 0});
    cat->MyName = SpecificName::Vex;
    StartMap();
    lm->OfferLastChance = [](const LastChancePopupData&) { return true; };
    Land(dog);
    Land(cat);
    ASSERT_TRUE(lm->IsLastChanceHeld());
    lm->SpawnBone();
    MyObjectBehaviour* bone = lm->ListAllObject.back().Get();
    ASSERT_EQ(bone->MyType, ObjectType::Bone);
    RunSeconds(2.1f);
    const float x = bone->transform().position().x;
    EXPECT_GT(std::abs(x - dog->transform().position().x), 1.5f) << "thrown to the floor beside the animals";
    EXPECT_GT(std::abs(x - cat->transform().position().x), 1.5f);
    EXPECT_LE(std::abs(x), 3.5f) << "and in sight";
    bone->body()->SetBodyType(RigidbodyType2D::Kinematic);
    float waited = RunUntilVerdict(LevelManager::LastChanceBoneWait + 3);
    EXPECT_GT(waited, LevelManager::LastChanceBoneWait - 2.1f - 0.5f);
    EXPECT_EQ(driver.verdicts, std::vector<bool>{true});
    EXPECT_EQ(dog->MyState, St::Disable);
    EXPECT_TRUE(Logged("The last-chance bone has not landed"));
}

}  // namespace
}  // namespace wf
