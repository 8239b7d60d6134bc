/*
 * Builds the DottedLine template in an engine of its own and checks how a swipe becomes a row of
 * dots with a mark at each end. The fixture registers the component types, instantiates the
 * template, finds its pool and fixes the step and head size. Each test then calls DrawDottedLine
 * and reads the positions, the dots and the pool's state. Drawing again replaces the previous row,
 * while DestroyAllDots hands the dots back to the pool.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "level/LevelTypes.h"
#include "level/trail/DottedLine.h"
#include "level/trail/DottedPool.h"
#include "puzzle/PuzzleTypes.h"

namespace wf {
namespace {

class DottedLineTest : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The registrations come before Instantiate so that the component types the template uses
        // are known when it is built.
        RegisterEngineTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        GameObject* go = TemplateLibrary::Current().Instantiate("Prefabs/Gameplay/DottedLine");
        // The check on errors guards front() against an empty list. A fatal failure in SetUp keeps
        // the test body from running, so the tests use line and pool without null checks.
        ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors.front());
        line = go->GetComponent<DottedLine>();
        ASSERT_NE(line, nullptr);
        pool = line->DotPools.Get();
        ASSERT_NE(pool, nullptr);
        // Set here so that the dot counts expected below follow from a step of 0.25, whatever the
        // template holds.
        line->Delta = 0.25f;
        line->HeadSize = 0.3f;
    }
    DottedLine* line = nullptr;
    DottedPool* pool = nullptr;
};

TEST_F(DottedLineTest, ASwipeOfLengthOneHasFourPointsAndAnInvisibleFirstDot) {
    line->DrawDottedLine({1, 2}, {1, 3});
    // Length 1 over step 0.25 gives 4 points, at y 2, 2.25, 2.5 and 2.75. The end at y 3 gets no
    // dot; EndLine marks it.
    ASSERT_EQ(line->positions.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(line->positions[i].y, 2 + 0.25f * i, 1e-5);
    ASSERT_EQ(line->dots.size(), 4u);
    // The first dot shares its place with the head mark. It is scaled to zero rather than left
    // out, so dots[i] still belongs to positions[i].
    EXPECT_EQ(line->dots[0]->transform().localScale(), (Vec3{0, 0, 0}));
    for (size_t i = 1; i < 4; ++i) {
        GameObject* dot = line->dots[i].Get();
        EXPECT_TRUE(dot->activeSelf());
        EXPECT_EQ(dot->transform().parent(), &line->transform());
        EXPECT_NEAR(dot->transform().position().y, line->positions[i].y, 1e-5);
        EXPECT_FLOAT_EQ(dot->transform().localScale().x, line->DotSizeX);
    }
    GameObject* head = line->HeadLine.Get();
    GameObject* end = line->EndLine.Get();
    EXPECT_TRUE(head->activeSelf());
    EXPECT_EQ(head->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(end->transform().position(), (Vec3{1, 3, 0}));
    EXPECT_FLOAT_EQ(end->transform().localScale().x, 0.3f);
}

TEST_F(DottedLineTest, DotsTurnToFollowTheSwipe) {
    struct Case { Vec2 end; float degrees; };
    // Zero degrees points up and angles grow counterclockwise, so left is 90 and right is 270.
    // Repeat360 is applied to both sides because upward may come out as 0 or 360. The second dot
    // is read since the first is invisible.
    for (auto [end, degrees] : std::vector<Case>{{{0, 2}, 360}, {{-2, 0}, 90}, {{0, -2}, 180}, {{2, 0}, 270}}) {
        line->DrawDottedLine({0, 0}, end);
        ASSERT_GE(line->dots.size(), 2u);
        EXPECT_NEAR(Repeat360(line->dots[1]->transform().rotationZ()), Repeat360(degrees), 1e-3) << end;
    }
}

TEST_F(DottedLineTest, DegenerateSwipesDrawOnlyTheEndMarks) {
    struct Case { Vec2 end; float delta; };
    for (auto [end, delta] : std::vector<Case>{{{0, 0}, 0.25f},          // length 0
                                               {{0.000004f, 0}, 0.25f},  // too short to have a direction
                                               {{0, 1}, 0.0f}}) {        // no step
        line->Delta = delta;
        line->DrawDottedLine({0, 0}, end);
        EXPECT_TRUE(line->dots.empty()) << end;
        EXPECT_TRUE(line->HeadLine->activeSelf());
        EXPECT_TRUE(line->EndLine->activeSelf());
        // The swipe starts at the origin, so taking its end away from EndLine's position must give
        // HeadLine's: the marks are placed even when no dot is.
        EXPECT_EQ(line->HeadLine->transform().position(), line->EndLine->transform().position() - Vec3{end});
    }
}

TEST_F(DottedLineTest, SwipesReuseThePooledDots) {
    // The cutter redraws every frame of a swipe; dots must come back from the pool, not anew.
    line->DrawDottedLine({0, 0}, {0, 2});  // 8 dots
    ASSERT_EQ(line->dots.size(), 8u);
    // Instance ids tell a reused dot from a new one that merely looks the same.
    std::set<uint64_t> first;
    for (auto& d : line->dots) first.insert(d->InstanceId());
    // Counts dots made over the pool's whole life: 2 / 0.25 = 8 here, still 8 after the shorter
    // redraw, and 10 after the swipe of length 2.5.
    EXPECT_EQ(pool->CreatedCount(), 8);

    line->DrawDottedLine({0, 0}, {1.5f, 0});  // a shorter redraw: 6 of the same dots
    ASSERT_EQ(line->dots.size(), 6u);
    for (auto& d : line->dots) EXPECT_TRUE(first.count(d->InstanceId())) << "a dot was made anew";
    EXPECT_EQ(pool->CreatedCount(), 8);

    line->DestroyAllDots();  // the swipe ends
    EXPECT_TRUE(line->dots.empty());
    EXPECT_FALSE(line->HeadLine->activeSelf());
    EXPECT_EQ(line->HeadLine->transform().localPosition(), (Vec3{0, 0, 0}));
    // All eight are back, including the two that the shorter redraw had already given up.
    EXPECT_EQ(pool->lisPRefabs.size(), 8u);
    for (auto& d : pool->lisPRefabs) {
        // A dot at rest is inactive, parented to the pool and scaled to zero, so the next draw
        // must set all three again.
        EXPECT_FALSE(d->activeSelf());
        EXPECT_EQ(d->transform().parent(), &pool->transform());
        EXPECT_EQ(d->transform().localScale(), (Vec3{0, 0, 0}));
    }

    line->DrawDottedLine({0, 0}, {0, 2.5f});  // a second, longer swipe: 8 reused and 2 new
    EXPECT_EQ(line->dots.size(), 10u);
    EXPECT_EQ(pool->CreatedCount(), 10);
    // Runs two frames so that work left for a frame update can still report an error.
    engine->RunFrames(2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace wf
