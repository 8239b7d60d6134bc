/*
 * Checks the numbers that turn diagram data into level placement: positions and scale from a
 * cell's geometry, a scale factor and a rotation from optional text, and a hint number from two
 * attributes. The text cases run from tables that keep absent, malformed and valid input apart.
 * The scale and rotation conversions report failure through their bool result and hand the value
 * back through an out parameter, so the value is compared just where parsing should succeed.
 */
#include <gtest/gtest.h>

#include "level/diagram/DiagramFile.h"
#include "level/diagram/MapCoordinates.h"

namespace wf {
namespace {

TEST(MapCoordinates, PlacesHooksAndPiecesAsTheLevelsWereTuned) {
    Vec3 hook = MapCoordinates::HookPosition({460, 100, 30, 30});
    EXPECT_NEAR(hook.x, -0.5f, 1e-5f);
    EXPECT_NEAR(hook.y, 6.35f, 1e-5f);
    Geometry cat{440, 400, 150, 150};
    Vec3 piece = MapCoordinates::PiecePosition(cat);
    EXPECT_NEAR(piece.x, -0.17391f, 1e-4f);
    EXPECT_NEAR(piece.y, 3.5f, 1e-5f);
    Vec3 size = MapCoordinates::PieceScale(cat, 1);
    EXPECT_FLOAT_EQ(size.x, 1);
    EXPECT_FLOAT_EQ(size.y, 1);
    EXPECT_FLOAT_EQ(size.z, 0);
}

TEST(MapCoordinates, ScaleFactor) {
    struct Case {
        std::optional<std::string> scale;
        bool ok;
        float factor;
    };
    // A negative number divides instead of multiplying: "-2" gives 0.5 while "2" gives 2. An
    // absent scale means 1, but an empty one is an error, and so is "1,5" with its decimal comma.
    for (const Case& c : std::vector<Case>{
             {"-2", true, 0.5f}, {"2", true, 2}, {std::nullopt, true, 1}, {"0.75", true, 0.75f}, {"1,5", false, 0},
             {"", false, 0}, {"big", false, 0}}) {
        SCOPED_TRACE(c.scale.value_or("(absent)"));
        // No row expects -99, so a success that leaves the output unwritten is caught.
        float f = -99;
        EXPECT_EQ(MapCoordinates::ScaleFactor(c.scale, f), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(f, c.factor);
        }
    }
}

TEST(MapCoordinates, RotationFromStyle) {
    struct Case {
        std::optional<std::string> style;
        bool parses;
        float degrees;
        bool applied;
    };
    // Parsing and applying are separate: 0, -90 and 400 parse but do not apply, while 12.5, 90 and
    // 360 do. When the key occurs twice the first value wins, here 12.5.
    for (const Case& c : std::vector<Case>{{std::nullopt, true, 0, false},
                                           {"rounded=1;whiteSpace=wrap", true, 0, false},
                                           {"rotation=0", true, 0, false},
                                           {"rotation=400", true, 400, false},
                                           {"rotation=-90;rounded=1", true, -90, false},
                                           {"rounded=1;rotation=90", true, 90, true},
                                           {"rotation=360", true, 360, true},
                                           {"rotation=12.5;rotation=40", true, 12.5f, true},
                                           {"rotation=quarter", false, 0, false}}) {
        SCOPED_TRACE(c.style.value_or("(absent)"));
        float r = -1;
        EXPECT_EQ(MapCoordinates::StyleRotation(c.style, r), c.parses);
        if (!c.parses) continue;
        EXPECT_FLOAT_EQ(r, c.degrees);
        EXPECT_EQ(MapCoordinates::RotationApplies(r), c.applied);
    }
}

TEST(Mxobject, HintNumberFallsBackToTheCapitalAttribute) {
    struct Case {
        std::optional<std::string> hint, hint2;
        std::optional<int> number;
        bool hasHint;
    };
    // The first hint wins if it is a whole number, otherwise the second is tried, so "x" with "2"
    // gives 2. "1.5" counts as a hint yet has no number, whereas an empty string is no hint.
    for (const Case& c : std::vector<Case>{{"x", "2", 2, true},
                                           {"3", "2", 3, true},
                                           {std::nullopt, "4", 4, true},
                                           {"1.5", std::nullopt, std::nullopt, true},
                                           {"", std::nullopt, std::nullopt, false},
                                           {std::nullopt, std::nullopt, std::nullopt, false}}) {
        Mxobject o;
        o.Hint = c.hint;
        o.Hint2 = c.hint2;
        EXPECT_EQ(o.HintNumber(), c.number) << c.hint.value_or("-") << "/" << c.hint2.value_or("-");
        EXPECT_EQ(o.HasHint(), c.hasHint);
    }
}

}  // namespace
}  // namespace wf
