/*
 * Guards the puzzle enums' stored numbers and printed names, and the animation names looked up by
 * state, against renumbering or renaming.
 */
#include <gtest/gtest.h>

#include "puzzle/objects/MyObjectState.h"
#include "puzzle/objects/ObjectType.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {
namespace {

TEST(PuzzleEnums, NumbersAndNamesStayAsStored) {
    EXPECT_EQ(static_cast<int>(ObjectType::Water), 90);
    EXPECT_EQ(static_cast<int>(SpecificName::Chihuahua), 40);
    EXPECT_EQ(static_cast<int>(SpecificName::Muscle), 33);
    EXPECT_EQ(EnumToString(ObjectType::GoodDog), "GoodDog");
    EXPECT_EQ(EnumToString(SpecificName::Solid_sneak), "Solid_sneak");
    EXPECT_STREQ(AnimationStateName(MyObjectState::CatDoing), "Run1");
    // A state without an animation gives an empty string, not a null pointer.
    EXPECT_STREQ(AnimationStateName(MyObjectState::Dropping), "");
}

}  // namespace
}  // namespace wf
