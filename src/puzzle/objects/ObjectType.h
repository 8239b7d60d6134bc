#pragma once
// The kind of a puzzle piece. The numbers are stored in templates and compared by the rules, so
// they are not consecutive and must not change.

#include <string_view>

#include "engine/core/FieldCodec.h"

namespace wf {

enum class ObjectType : int {
    None = 0,
    Food = 5,
    Cat = 10,
    GoodDog = 22,
    BadDog = 30,
    OtherObject = 40,
    Barrier = 50,
    Bat = 35,
    Bone = 45,
    Drain = 60,
    Parrot = 55,
    Spider = 65,
    Thorn = 70,
    SpiderWeb = 75,
    Chest = 80,
    Cat_Muscle = 85,
    Water = 90,
};

template <>
struct EnumNames<ObjectType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ObjectType> values[] = {
        {"None", ObjectType::None},           {"Food", ObjectType::Food},
        {"Cat", ObjectType::Cat},             {"GoodDog", ObjectType::GoodDog},
        {"BadDog", ObjectType::BadDog},       {"OtherObject", ObjectType::OtherObject},
        {"Barrier", ObjectType::Barrier},     {"Bat", ObjectType::Bat},
        {"Bone", ObjectType::Bone},           {"Drain", ObjectType::Drain},
        {"Parrot", ObjectType::Parrot},       {"Spider", ObjectType::Spider},
        {"Thorn", ObjectType::Thorn},         {"SpiderWeb", ObjectType::SpiderWeb},
        {"Chest", ObjectType::Chest},         {"Cat_Muscle", ObjectType::Cat_Muscle},
        {"Water", ObjectType::Water},
    };
};

}  // namespace wf
