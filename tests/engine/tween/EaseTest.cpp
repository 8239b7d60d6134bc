/*
 * Pins the easing curves to known values and symmetries, and checks how curve names are read from
 * text and from template fields. The curve tests call Evaluate at chosen times and allow a
 * tolerance of 1e-5. Symmetry is tested by walking the In curves and deriving their partners from
 * the enum order. The name tests cover accepted spellings, refused ones, and the error lines a
 * failed field read leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace wf {
namespace {

// The In member of each family. Linear and Unset have no In, Out and InOut forms and are left out.
constexpr Ease kFamilies[] = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart,   Ease::InQuint,
                              Ease::InExpo, Ease::InCirc, Ease::InBack,  Ease::InElastic, Ease::InBounce};
// Relies on the enum listing each family as In, Out, InOut without gaps. It is right only for an
// In member; reordering the enum would make the symmetry test compare unrelated curves.
Ease Out(Ease in) {
    return static_cast<Ease>(static_cast<int>(in) + 1);
}
Ease InOut(Ease in) {
    return static_cast<Ease>(static_cast<int>(in) + 2);
}

// At the half, the power curves give 0.5 to the power n, so InQuint is 1/32 = 0.03125, and each
// Out value is 1 minus its In value. InBack is 0.25 × (2.70158 × 0.5 − 1.70158) = −0.0876975.
// Unset must evaluate too, with the same 0.75 as OutQuad.
TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The sine of 45 degrees, which is where a sine ease stands at half time.
    const float sineHalf = std::sqrt(0.5f);
    for (auto [ease, atHalf] : std::vector<Case>{{Ease::Linear, 0.5f},
                                                 {Ease::InSine, 1 - sineHalf},
                                                 {Ease::OutSine, sineHalf},
                                                 {Ease::InQuad, 0.25f},
                                                 {Ease::OutQuad, 0.75f},
                                                 {Ease::InCubic, 0.125f},
                                                 {Ease::OutCubic, 0.875f},
                                                 {Ease::InQuart, 0.0625f},
                                                 {Ease::OutQuart, 0.9375f},
                                                 {Ease::InQuint, 0.03125f},
                                                 {Ease::OutQuint, 0.96875f},
                                                 {Ease::InExpo, 0.03125f},
                                                 {Ease::OutExpo, 0.96875f},
                                                 {Ease::InCirc, 1 - std::sqrt(0.75f)},
                                                 {Ease::OutCirc, std::sqrt(0.75f)},
                                                 {Ease::InBack, -0.0876975f},
                                                 {Ease::OutBack, 1.0876975f},
                                                 {Ease::InElastic, -0.015625f},
                                                 {Ease::OutElastic, 1.015625f},
                                                 {Ease::InBounce, 0.234375f},
                                                 {Ease::OutBounce, 0.765625f},
                                                 {Ease::Unset, 0.75f}}) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5f);
        EXPECT_NEAR(Evaluate(ease, 0.5f), atHalf, 1e-5f);
    }
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetricAboutTheMiddle) {
    for (Ease in : kFamilies) {
        SCOPED_TRACE(EaseName(in));
        EXPECT_NEAR(Evaluate(InOut(in), 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(InOut(in), 1), 1, 1e-5f);
        EXPECT_NEAR(Evaluate(InOut(in), 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f}) {
            // For the quadratic at t = 0.25: 1 − 0.75² = 0.4375, the value OutQuad must have
            // there.
            EXPECT_NEAR(Evaluate(Out(in), t), 1 - Evaluate(in, 1 - t), 1e-5f) << "t=" << t;
            // The curve looks the same when turned half way round its middle, so values at equal
            // distances from 0.5 add up to 1.
            EXPECT_NEAR(Evaluate(InOut(in), t) + Evaluate(InOut(in), 1 - t), 1, 1e-5f) << "t=" << t;
        }
    }
}

TEST(Ease, BackOvershootsAndInputsOutsideTheRangeAreClamped) {
    float highest = 0, lowest = 0;
    // 101 samples are close enough together to find the peak within the tolerance below.
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.0f));
        lowest = std::min(lowest, Evaluate(Ease::InOutBack, i / 100.0f));
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);  // Penner's 1.70158 overshoots by about a tenth
    EXPECT_LT(lowest, -0.09f);          // the in-out form overshoots more (1.70158 x 1.525)
    // Without clamping, the square would give 4 here and 9 on the next line.
    EXPECT_EQ(Evaluate(Ease::InQuad, -2), 0);
    EXPECT_EQ(Evaluate(Ease::InQuad, 3), 1);
}

TEST(Ease, NamesParseInEngineAndPennerStyle) {
    struct Case {
        std::string name;
        std::optional<Ease> ease;
    };
    // An ease prefix, letter case and underscores do not matter. The prefix alone names no curve,
    // so it is refused like an unknown word.
    for (auto& [name, ease] : std::vector<Case>{{"OutBack", Ease::OutBack},
                                                {"InOutBack", Ease::InOutBack},
                                                {"easeInOutBack", Ease::InOutBack},
                                                {"easeOutQuad", Ease::OutQuad},
                                                {"Linear", Ease::Linear},
                                                {"linear", Ease::Linear},
                                                {"in_out_sine", Ease::InOutSine},
                                                {"OutBounce", Ease::OutBounce},
                                                {"Wobbly", std::nullopt},
                                                {"ease", std::nullopt},
                                                {"", std::nullopt}}) {
        EXPECT_EQ(ParseEase(name), ease) << name;
    }
    // Compared as C strings, by content rather than by pointer.
    EXPECT_STREQ(EaseName(Ease::InOutElastic), "InOutElastic");
}

TEST(Ease, TemplateFieldsReadNamesOfEitherStyleAndReportOthers) {
    std::vector<std::string> errors;
    FieldContext ctx;
    ctx.file = "Prefabs/UI/popup";
    ctx.place = "/components/0/ease";
    ctx.errors = &errors;
    // Starts from a value that no read below produces, so the first success is visible.
    Ease ease = Ease::Unset;
    EXPECT_TRUE(FieldCodec<Ease>::Read(nlohmann::json("easeOutBounce"), ease, ctx));
    EXPECT_EQ(ease, Ease::OutBounce);
    // A number is taken as the enum value; 99 below is outside the enum and is refused.
    EXPECT_TRUE(FieldCodec<Ease>::Read(nlohmann::json(1), ease, ctx));
    EXPECT_EQ(ease, Ease::Linear);
    EXPECT_FALSE(FieldCodec<Ease>::Read(nlohmann::json("Springy"), ease, ctx));
    EXPECT_FALSE(FieldCodec<Ease>::Read(nlohmann::json(99), ease, ctx));
    // A failed read leaves the field as it was, here the Linear from the last good read. Each of
    // the two failures adds one error line.
    EXPECT_EQ(ease, Ease::Linear);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Prefabs/UI/popup"), std::string::npos);
    EXPECT_NE(errors[0].find("Springy"), std::string::npos);
}

}  // namespace
}  // namespace wf
