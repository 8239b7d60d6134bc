/*
 * Numbers the varieties of a piece and pairs each with its name in a table. Rules combine a
 * variety with the piece's ObjectType, as FindMyObjectWithTypeAndName does, because the variety
 * alone does not tell the kind.
 */
#pragma once
// The variety of a puzzle piece (which cat skin, which item). Values 0 to 40 in this order.

#include "engine/core/FieldCodec.h"

namespace wf {

// Values follow from position: None is 0, Boss 16, Muscle 33 and Chihuahua 40. Inserting a name in
// the middle shifts all later ones, so new names belong at the end. BadDog and Bone also exist in
// ObjectType with other numbers (8 and 17 here, 30 and 45 there), so integers of the two enums
// must not be mixed.
enum class SpecificName : int {
    None, Vex, Brow, Chesse, Glass, TrashBag, FishBone, Vase, BadDog, Neckless, NameText, CatToy, CatFood,
    DogFood, Flaid, Cradle, Boss, Bone, ChestCage, ChestHint, ChestBob, Bullet, Wing, Vampire, Shark,
    Solid_sneak, Rocket, Guitar, Dance, Alien, Crying, Fat, Long, Muscle, Sleep, Super, Thief, Tiger,
    Wedding, Witch, Chihuahua,
};

template <>
struct EnumNames<SpecificName> {
    // Lists the enumerators in the same order as the enum; a new variety needs a pair here as
    // well, or it has no name to be found by.
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, SpecificName> values[] = {
        {"None", SpecificName::None},         {"Vex", SpecificName::Vex},
        {"Brow", SpecificName::Brow},         {"Chesse", SpecificName::Chesse},
        {"Glass", SpecificName::Glass},       {"TrashBag", SpecificName::TrashBag},
        {"FishBone", SpecificName::FishBone}, {"Vase", SpecificName::Vase},
        {"BadDog", SpecificName::BadDog},     {"Neckless", SpecificName::Neckless},
        {"NameText", SpecificName::NameText}, {"CatToy", SpecificName::CatToy},
        {"CatFood", SpecificName::CatFood},   {"DogFood", SpecificName::DogFood},
        {"Flaid", SpecificName::Flaid},       {"Cradle", SpecificName::Cradle},
        {"Boss", SpecificName::Boss},         {"Bone", SpecificName::Bone},
        {"ChestCage", SpecificName::ChestCage}, {"ChestHint", SpecificName::ChestHint},
        {"ChestBob", SpecificName::ChestBob}, {"Bullet", SpecificName::Bullet},
        {"Wing", SpecificName::Wing},         {"Vampire", SpecificName::Vampire},
        {"Shark", SpecificName::Shark},       {"Solid_sneak", SpecificName::Solid_sneak},
        {"Rocket", SpecificName::Rocket},     {"Guitar", SpecificName::Guitar},
        {"Dance", SpecificName::Dance},       {"Alien", SpecificName::Alien},
        {"Crying", SpecificName::Crying},     {"Fat", SpecificName::Fat},
        {"Long", SpecificName::Long},         {"Muscle", SpecificName::Muscle},
        {"Sleep", SpecificName::Sleep},       {"Super", SpecificName::Super},
        {"Thief", SpecificName::Thief},       {"Tiger", SpecificName::Tiger},
        {"Wedding", SpecificName::Wedding},   {"Witch", SpecificName::Witch},
        {"Chihuahua", SpecificName::Chihuahua},
    };
};

}  // namespace wf
