/*
 * Gives piece states their numbers, a name table and the animator state each one plays. One enum
 * serves both as a stored state and as an animation request, so a caller can ask for Wet without
 * the piece being in it. A new value needs an entry in the enum and in the name table, and a case
 * in AnimationStateName if it has an animation.
 */
#pragma once
// A piece's state. Only None..DoingAction and Obstacle are ever stored; the rest name animations.

#include "engine/core/FieldCodec.h"

namespace wf {

enum class MyObjectState : int {
    None = 0,
    Dropping = 1,
    Hanging = 2,
    Droped = 3,
    Disable = 4,
    DoingAction = 5,
    Wet = 6,
    Revive = 7,
    Lay = 8,
    Obstacle = 9,
    SuckBone = 10,
    RunBone = 11,
    DrainBurst = 12,
    DrainStop = 13,
    Drain = 14,
    Drowning = 15,
    StuckWeb = 16,
    DrowningHemstitch = 17,
    CatDoing = 18,
};

// Pairs each enumerator with its own spelling, odd spellings such as Droped included. Text that
// uses these names depends on them, so renaming an entry here changes which text matches.
template <>
struct EnumNames<MyObjectState> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, MyObjectState> values[] = {
        {"None", MyObjectState::None},           {"Dropping", MyObjectState::Dropping},
        {"Hanging", MyObjectState::Hanging},     {"Droped", MyObjectState::Droped},
        {"Disable", MyObjectState::Disable},     {"DoingAction", MyObjectState::DoingAction},
        {"Wet", MyObjectState::Wet},             {"Revive", MyObjectState::Revive},
        {"Lay", MyObjectState::Lay},             {"Obstacle", MyObjectState::Obstacle},
        {"SuckBone", MyObjectState::SuckBone},   {"RunBone", MyObjectState::RunBone},
        {"DrainBurst", MyObjectState::DrainBurst}, {"DrainStop", MyObjectState::DrainStop},
        {"Drain", MyObjectState::Drain},         {"Drowning", MyObjectState::Drowning},
        {"StuckWeb", MyObjectState::StuckWeb},   {"DrowningHemstitch", MyObjectState::DrowningHemstitch},
        {"CatDoing", MyObjectState::CatDoing},
    };
};

// The animator state a stored or passed state plays; empty when it plays none.
constexpr const char* AnimationStateName(MyObjectState s) {
    // None, Dropping, DrainBurst, DrainStop, Drain and StuckWeb reach the default and give an
    // empty string. The result is never null, so SetAnimWithState can test its first character.
    // Several names differ from their state: Disable plays "Sleep" and CatDoing plays "Run1".
    switch (s) {
        case MyObjectState::Hanging: return "Hang1";
        case MyObjectState::Droped: return "Idle";
        case MyObjectState::Disable: return "Sleep";
        case MyObjectState::DoingAction: return "Run";
        case MyObjectState::Wet: return "Wet";
        case MyObjectState::Revive: return "StandUp";
        case MyObjectState::Lay: return "Lay";
        case MyObjectState::Obstacle: return "Obstacle";
        case MyObjectState::SuckBone: return "Dog_Idle_Bone";
        case MyObjectState::RunBone: return "Dog_Run_Bone";
        case MyObjectState::Drowning: return "Drowning";
        case MyObjectState::DrowningHemstitch: return "DrowningHemstitch";
        case MyObjectState::CatDoing: return "Run1";
        default: return "";
    }
}

}  // namespace wf
