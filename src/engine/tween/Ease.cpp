/*
 * Turns progress into eased progress from one In curve per family. Evaluate clamps t, splits the
 * enumerator into family and variant by its position, and mirrors the In curve for Out and InOut,
 * with separate formulas for InOutBack, InOutElastic and OutBounce. ParseEase and EaseName
 * translate through the EnumNames table, and the field codec accepts a name or a number.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace wf {
namespace {

// Makes InBack dip by about 10%: its lowest value is near -0.1, at t of about 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = 1.57079632679f;

// Four parabolas that meet at 1: the first reaches it at t = 1/2.75, about 0.364, and the later
// ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The In curve of each family; Out and InOut are built from it by reflection.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to 0
            // explicitly.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::InCirc:
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::InElastic: {
            // The formula gives about -0.0005 at t = 0, so both ends are set exactly.
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            constexpr float period = 0.3f, shift = period / 4;
            float s = t - 1;
            return -std::pow(2.0f, 10 * s) * std::sin((s - shift) * (2 * kPi) / period);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        default:
            return t;
    }
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Unset) ease = kDefaultEase;
    if (ease == Ease::Linear) return t;
    // Relies on the enumerators coming in groups of In, Out, InOut from InSine on; Unset and
    // Linear stand before them and are handled above. OutBack has index 22: 22 / 3 * 3 = 21 leads
    // to InBack, and 22 % 3 = 1 picks Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const Ease family = static_cast<Ease>(static_cast<int>(Ease::InSine) + index / 3 * 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            if (family == Ease::InBounce) return OutBounce(t);
            // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
            return 1 - In(family, 1 - t);
        default:
            // Penner's in-out back uses a larger overshoot than the in and out halves.
            if (family == Ease::InBack) {
                float u = t * 2;
                if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
                u -= 2;
                return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
            }
            // Penner's in-out elastic stretches the period by 1.5.
            if (family == Ease::InElastic) {
                if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
                constexpr float period = 0.3f * 1.5f, shift = period / 4;
                float s = t * 2 - 1;
                float wave = std::sin((s - shift) * (2 * kPi) / period);
                if (s < 0) return -0.5f * std::pow(2.0f, 10 * s) * wave;
                return std::pow(2.0f, -10 * s) * wave * 0.5f + 1;
            }
            // Each half runs the In curve at double speed and half height: InOutQuad gives 0.125
            // at 0.25 and 0.875 at 0.75.
            if (t < 0.5f) return In(family, t * 2) * 0.5f;
            return 1 - In(family, (1 - t) * 2) * 0.5f;
    }
}

std::optional<Ease> ParseEase(std::string_view name) {
    std::string key;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The length check keeps a bare "ease" from becoming an empty key.
    if (key.rfind("ease", 0) == 0 && key.size() > 4) key.erase(0, 4);
    if (key == "linear" || key == "none") return Ease::Linear;
    for (auto& [text, value] : EnumNames<Ease>::values) {
        std::string candidate;
        for (const char* p = text; *p; ++p) candidate += static_cast<char>(std::tolower(*p));
        if (candidate == key) return value;
    }
    return std::nullopt;
}

bool FieldCodec<Ease>::Read(const nlohmann::json& j, Ease& out, FieldContext& ctx) {
    if (j.is_number_integer()) {
        const int n = j.get<int>();
        // Numbers follow the enumerator order, with InOutBounce last as the upper bound. A number
        // outside the range reaches the error at the end and leaves out unchanged.
        if (n >= 0 && n <= static_cast<int>(Ease::InOutBounce)) {
            out = static_cast<Ease>(n);
            return true;
        }
    } else if (j.is_string()) {
        if (auto ease = ParseEase(j.get<std::string>())) {
            out = *ease;
            return true;
        }
        ctx.Error("\"" + j.get<std::string>() + "\" is not an ease name");
        return false;
    }
    ctx.Error("expected an ease name such as \"OutBack\"");
    return false;
}

const char* EaseName(Ease ease) {
    for (auto& [text, value] : EnumNames<Ease>::values)
        if (value == ease) return text;
    return "Unset";
}

}  // namespace wf
