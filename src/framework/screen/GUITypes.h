#pragma once
// The small enumerations of the screen manager, and the parameter list every show and hide takes.

#include <any>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace wf {

// A handler's status.
enum class GUIStatus { Invalid = 0, Ready = 1, Showing = 2, Showed = 3, Hiding = 4, Hidden = 5 };

// How a handler animates its screen.
enum class GUIAnimationType { None = 0, AnimationClip = 1, Scripting = 2 };

// The scripted movement of a show or hide.
enum class GUIAnimShowHide {
    Direct = 0,
    MoveHorizontal = 1,
    MoveVertical = 2,
    RotateX = 3,
    RotateY = 4,
    RotateZ = 5,
    Zoom = 6
};

// What hiding leaves behind.
enum class GUIHideAction { Disable = 0, Destroy = 1 };

enum class EScreenType { Portrait = 0, Landscape = 1 };

// Show and hide parameters; as a rule one data record of the screen's own type comes first.
using GUIParameter = std::vector<std::any>;

// The first parameter as a T, or nullptr when absent or of another type.
template <class T>
const T* FirstParameter(const GUIParameter& parameter) {
    return parameter.empty() ? nullptr : std::any_cast<T>(&parameter.front());
}

template <>
struct EnumNames<GUIAnimationType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, GUIAnimationType> values[] = {
        {"None", GUIAnimationType::None},
        {"AnimationClip", GUIAnimationType::AnimationClip},
        {"Scripting", GUIAnimationType::Scripting}};
};

template <>
struct EnumNames<GUIAnimShowHide> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, GUIAnimShowHide> values[] = {
        {"Direct", GUIAnimShowHide::Direct},
        {"MoveHorizontal", GUIAnimShowHide::MoveHorizontal},
        {"MoveVertical", GUIAnimShowHide::MoveVertical},
        {"RotateX", GUIAnimShowHide::RotateX},
        {"RotateY", GUIAnimShowHide::RotateY},
        {"RotateZ", GUIAnimShowHide::RotateZ},
        {"Zoom", GUIAnimShowHide::Zoom}};
};

template <>
struct EnumNames<GUIHideAction> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, GUIHideAction> values[] = {{"Disable", GUIHideAction::Disable},
                                                                       {"Destroy", GUIHideAction::Destroy}};
};

template <>
struct EnumNames<EScreenType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, EScreenType> values[] = {{"Portrait", EScreenType::Portrait},
                                                                     {"Landscape", EScreenType::Landscape}};
};

}  // namespace wf
