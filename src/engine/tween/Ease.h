#pragma once
// Penner's easing curves. Each maps progress t in [0, 1] to eased progress, 0 at 0 and 1 at 1;
// Back and Elastic overshoot on the way.

#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace wf {

enum class Ease {
    Unset,  // the default ease (OutQuad) is used
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween that names no ease uses.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);
// The ease named "OutBack", "InOutBack", "Linear", or Penner style "easeInOutBack" (any letter
// case); nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// "OutBack" for Ease::OutBack.
const char* EaseName(Ease ease);

template <>
struct EnumNames<Ease> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, Ease> values[] = {
        {"Unset", Ease::Unset},
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
};

// Template fields of type Ease take any name ParseEase knows, or the enumeration's number.
template <>
struct FieldCodec<Ease> {
    static bool Read(const nlohmann::json& j, Ease& out, FieldContext& ctx);
};

}  // namespace wf
