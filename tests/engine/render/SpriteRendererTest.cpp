/*
 * Checks how a SpriteRenderer turns a picture's size into world bounds, what it does when the
 * picture cannot be used, and how SpriteFiles reads sizes from SVG text and PNG bytes. The
 * renderer tests load pictures through the fixture's assets folder and count the lines collected
 * in errors. The SpriteFiles test needs no engine, since it hands the text and bytes straight to
 * the readers.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteFiles.h"
#include "engine/render/SpriteRenderer.h"

namespace wf::test {
namespace {

TEST_F(RenderTest, BoundsFollowTheNaturalSizeScaleAndTurn) {
    struct Case {
        Vec3 scale;
        float angle;
        // Zero on both axes leaves the picture's natural size in force.
        Vec2 drawSize;
        // Half sizes, measured after scaling and turning. In the second case 1 × 0.5 units become
        // 2 × 0.5, and the quarter turn swaps the halves 1 and 0.25.
        Vec3 extents;
    };
    for (auto [scale, angle, drawSize, extents] :
         std::vector<Case>{{{1, 1, 1}, 0, {0, 0}, {0.5f, 0.25f, 0}},    // 100 × 50 pixels at 100 per unit
                           {{2, 1, 1}, 90, {0, 0}, {0.25f, 1.0f, 0}},   // scaled then stood up
                           {{-1, 1, 1}, 0, {0, 0}, {0.5f, 0.25f, 0}},   // mirrored is as wide
                           {{1, 1, 1}, 0, {3, 1}, {1.5f, 0.5f, 0}}}) {  // an explicit size wins
        GameObject* go = GameObject::Create("S");
        go->transform().SetPosition({1, 2, 0});
        go->transform().SetLocalScale(scale);
        go->transform().SetLocalRotationZ(angle);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = "Sprites/red";  // extension found by lookup
        sr->drawSize = drawSize;
        Bounds b = sr->bounds();
        EXPECT_NEAR(b.center.x, 1, 1e-4f);
        EXPECT_NEAR(b.center.y, 2, 1e-4f);
        EXPECT_NEAR(b.extents.x, extents.x, 1e-4f) << angle;
        EXPECT_NEAR(b.extents.y, extents.y, 1e-4f) << angle;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderTest, MissingOrBrokenPictureLogsOneErrorNamingItAndDrawsNothing) {
    for (const char* path : {"Sprites/nowhere.svg", "Sprites/broken.svg", "../outside.svg"}) {
        // Emptied for each path, so the count below belongs to this picture alone.
        errors.clear();
        GameObject* go = GameObject::Create("S");
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = path;
        // Asking again over several frames shows that a failed load is not reported each time.
        for (int i = 0; i < 3; ++i) {
            Bounds b = sr->bounds();
            EXPECT_EQ(b.extents.x, 0.0f);
            std::vector<WorldQuad> quads;
            sr->CollectQuads(quads);
            EXPECT_TRUE(quads.empty());
            engine->RunFrames(1);
        }
        // A second renderer of the same picture adds no line either.
        go->AddComponent<SpriteRenderer>()->sprite = path;
        go->GetComponent<SpriteRenderer>()->bounds();
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(path), std::string::npos);
        EXPECT_FALSE(sr->HasPicture());
    }
}

TEST(SpriteFiles, ReadsNaturalSizesFromSvgTextAndPngHeaders) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    // A width alone takes its height from the viewBox ratio: 60 × 60 / 30 = 120. Percentages
    // without a viewBox give no size.
    for (auto [svg, size] :
         std::vector<Case>{{R"(<svg width="120" height="80">)", Vec2{120, 80}},
                           {R"(<svg width="120px" height="80px" viewBox="0 0 12 8">)", Vec2{120, 80}},
                           {R"(<?xml version="1.0"?><svg viewBox="0 0 30 60">)", Vec2{30, 60}},
                           {R"(<svg width="60" viewBox="0,0,30,60">)", Vec2{60, 120}},
                           {R"(<svg width="100%" height="100%">)", std::nullopt},
                           {"no picture here", std::nullopt}}) {
        EXPECT_EQ(SpriteFiles::SvgSize(svg), size) << svg;
    }
    // The length is passed because the bytes contain zeros, which would end a plain C string
    // early. Width and height are the last two big-endian words.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00\0\0\0\x20", 24);
    EXPECT_EQ(SpriteFiles::PngSize(png), (Vec2{256, 32}));
    // Longer than the 24 bytes above, so it is refused for its signature and not for being short.
    EXPECT_EQ(SpriteFiles::PngSize("GIF89a........................"), std::nullopt);
}

}  // namespace
}  // namespace wf::test
