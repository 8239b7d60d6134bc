/*
 * Checks how a drawn diagram becomes a map: where pieces land, how ropes are cut into segments and
 * hinged, where automatic bases go, and which diagrams are refused with an error naming the cell.
 * Map tests write a diagram, pass it to Build and read the controller's lists or its buildError.
 * Rope tests skip the map and call RopeBuilder on a rope template directly. Maps stay inactive
 * except where the physics has to run, and loops over several maps destroy each one before the
 * next round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "MapFixture.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {

using Builder = test::MapTest;

TEST_F(Builder, PlacesPiecesAndHooksByThePixelRules) {
    // The worked example: a hook at x 460, y 100 and a cat at 440, 400 sized 150 x 150.
    std::string text = "<mxfile><diagram><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>"
                       "<object id=\"h\" prefab=\"Hook\" scale=\"3\"><mxCell style=\"a=b\" vertex=\"1\"><mxGeometry x=\"460\" y=\"100\" width=\"40\" height=\"40\" as=\"geometry\"/></mxCell></object>"
                       "<object id=\"c\" prefab=\"Cat\" scale=\"-2\"><mxCell style=\"rotation=90;\" vertex=\"1\"><mxGeometry x=\"440\" y=\"400\" width=\"150\" height=\"300\" as=\"geometry\"/></mxCell></object>"
                       "<object id=\"k\" prefab=\"myHookish\"><mxCell style=\"\" vertex=\"1\"><mxGeometry as=\"geometry\"/></mxCell></object>"
                       "</root></mxGraphModel></diagram></mxfile>";
    // Expected values follow from the pixels. The hook gets 460/115 - 4.5 = -0.5 and 7.35 -
    // 100/100 = 6.35. The cat gets 440/115 - 4 = -0.1739 and 7.5 - 400/100 = 3.5.
    auto* pc = Build(text, false);
    ASSERT_TRUE(built) << pc->buildError();
    GameObject* hook = Piece(pc, "h");
    ASSERT_NE(hook, nullptr);
    EXPECT_NEAR(hook->transform().localPosition().x, -0.5f, 1e-4);
    EXPECT_NEAR(hook->transform().localPosition().y, 6.35f, 1e-4);
    EXPECT_EQ(hook->transform().localScale(), (Vec3{1, 1, 1})) << "scale has no effect on a hook";
    GameObject* cat = Piece(pc, "c");
    ASSERT_NE(cat, nullptr);
    EXPECT_NEAR(cat->transform().localPosition().x, -0.1739f, 1e-3);
    EXPECT_NEAR(cat->transform().localPosition().y, 3.5f, 1e-4);
    // A negative scale divides, so -2 means a factor of 0.5. The size counts relative to 150
    // pixels: 150/150 * 0.5 = 0.5 across and 300/150 * 0.5 = 1 upwards.
    EXPECT_NEAR(cat->transform().localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(cat->transform().localScale().y, 1.0f, 1e-5);
    EXPECT_NEAR(cat->transform().localRotationZ(), 90, 1e-4);
    // The prefab name Cat can resolve to any of three templates, so the test accepts each of them.
    const std::string& used = pc->TemplateUsed(*cat);
    EXPECT_TRUE(used == "Prefabs/Pieces/Cat" || used == "Prefabs/Pieces/Cat1" || used == "Prefabs/Pieces/Cat2") << used;
    // This cell has neither position nor size. A hook is built all the same, whereas a Cat without
    // a size is refused in the number test further down.
    EXPECT_NE(Piece(pc, "k"), nullptr) << "any prefab containing Hook is a hook";
}

TEST_F(Builder, APrefabNamingTwoRopeTemplatesGivesTwoRopes) {
    test::DiagramText d;
    d.Hook("h", 0, 5).Piece("c", "Cat", 0, 2).Link("r", "RopeMetal", "h", "c");
    map = nullptr;
    auto* probe = Build(d.Text(), false);
    ASSERT_NE(probe, nullptr);
    // Same diagram with a second rope template whose name contains the first one's.
    DestroyImmediate(map);
    // The steps of Build are repeated by hand because the extra rope entry has to go in after the
    // map is instantiated and before the controller builds.
    map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    map->SetActive(false);
    auto* pc = map->GetComponent<PuzzleController>();
    pc->Prefab_Rope.push_back({TemplateRef{"Prefabs/Ropes/Chain"}, "RopeMetal", false});
    pc->mapTextAsset = d.Text();
    ASSERT_TRUE(pc->Build(&map->transform()));
    // One drawn link gives two lines, since both rope entries match its prefab name.
    EXPECT_EQ(pc->ListLines.size(), 2u);
}

TEST_F(Builder, SegmentCountsFollowTheOverflowMode) {
    struct Case { double quotient; LineOverflowMode mode; int expected; };
    // Round sends a half to the even neighbour, so 7.5 becomes 8 but 6.5 becomes 6. Shrink rounds
    // down and Extend rounds up, even for 6.4.
    for (auto [q, mode, expected] : std::vector<Case>{{7.5, LineOverflowMode::Round, 8},
                                                      {7.5, LineOverflowMode::Shrink, 7},
                                                      {7.5, LineOverflowMode::Extend, 8},
                                                      {6.5, LineOverflowMode::Round, 6},
                                                      {6.4, LineOverflowMode::Extend, 7}})
        EXPECT_EQ(RopeBuilder::SegmentCount(q, static_cast<int>(mode)), expected) << q;

    // On a real rope: segments spaced 0.5 apart (overlapFactor stretches the links) over 3.75 units.
    GameObject* ropeObject = TemplateLibrary::Current().Instantiate("Prefabs/Ropes/Rope");
    auto* rope = ropeObject->GetComponent<Rope>();
    // Spacing is the link height times (1 + overlapFactor), so this factor makes it exactly 0.5
    // whatever the template's height. The rope then asks for 3.75 / 0.5 = 7.5 segments, the same
    // quotient as above.
    rope->overlapFactor = 0.5f / RopeBuilder::TemplateHeight("Prefabs/Ropes/Link") - 1;
    rope->nodes = {{0, 0, 0}, {3.75f, 0, 0}};
    for (auto [mode, expected] : std::vector<std::pair<LineOverflowMode, int>>{
             {LineOverflowMode::Round, 8}, {LineOverflowMode::Shrink, 7}, {LineOverflowMode::Extend, 8}}) {
        rope->OverflowMode = mode;
        // The same rope is rebuilt in each mode. The child count matches only if the segments of
        // the previous round are gone by then.
        RopeBuilder::UpdateRope(*rope);
        EXPECT_EQ(ropeObject->transform().childCount(), expected);
    }
    // The rope still has the eight segments of the last mode, Extend. With a spacing of 0.5 the
    // first centre lies at 0.25, and turning local +y onto the rope's +x direction takes -90
    // degrees.
    Transform* first = ropeObject->transform().GetChild(0);
    EXPECT_EQ(first->gameObject().name(), "Segment_0");
    EXPECT_NEAR(first->localPosition().x, 0.25f, 1e-5) << "centres at t/2, 3t/2, ...";
    EXPECT_NEAR(first->localRotationZ(), -90, 1e-4) << "local +y along the rope";
}

TEST_F(Builder, RoundRobinStartsWithTheSecondTemplateAndBendsAtMiddleNodes) {
    GameObject* ropeObject = TemplateLibrary::Current().Instantiate("Prefabs/Ropes/Rope");
    auto* rope = ropeObject->GetComponent<Rope>();
    rope->SegmentsPrefabs = {TemplateRef{"Prefabs/Ropes/Link"}, TemplateRef{"Prefabs/Ropes/LinkMetal"}};
    rope->HangFirstSegment = rope->HangLastSegment = false;
    // Spacing becomes 0.25, so each of the two legs, one unit long, takes four segments: 0 to 3
    // run right and 4 to 7 run down.
    rope->overlapFactor = 0.25f / RopeBuilder::TemplateHeight("Prefabs/Ropes/Link") - 1;
    rope->nodes = {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}};
    RopeBuilder::UpdateRope(*rope);
    ASSERT_EQ(ropeObject->transform().childCount(), 8);
    std::vector<std::string> tags;
    for (Transform* c : ropeObject->transform().children()) tags.push_back(c->gameObject().tag());
    EXPECT_EQ(tags[0], "LinkMetal");
    EXPECT_EQ(tags[1], "Link");
    EXPECT_EQ(tags[2], "LinkMetal");

    // The pair of 999s stands for a segment without a hinge, so a missing joint shows up as a
    // failed comparison instead of a null access.
    auto limits = [&](int i) {
        auto* h = ropeObject->transform().GetChild(i)->gameObject().GetComponent<HingeJoint2D>();
        return h ? std::pair{h->lowerAngle.value(), h->upperAngle.value()} : std::pair{999.f, 999.f};
    };
    // HangFirstSegment is off, so the first segment carries no hinge of its own.
    EXPECT_EQ(ropeObject->transform().GetChild(0)->gameObject().GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_EQ(limits(1), (std::pair{-45.f, 45.f}));
    // The path turns by -90 degrees between segments 3 and 4. The usual range of 45 degrees either
    // way is shifted by that turn, giving -135 to -45; segment 5 is straight again and returns to
    // -45 to 45.
    EXPECT_EQ(limits(4), (std::pair{-135.f, -45.f})) << "the first segment after the bend is centred on it";
    EXPECT_EQ(limits(5), (std::pair{-45.f, 45.f}));
}

// Angles are in degrees, counterclockwise from +x as seen from the cat. Ropes at 30 and 150 pull
// towards 90, so the base sits at 270; 120 and 150 pull towards 135, giving 315. The pair 90 and
// 60 gives 240, opposite the rope at 60. Ropes that pull straight against each other get no base.
TEST_F(Builder, AutomaticBasesSitOppositeThePull) {
    struct Case { std::vector<float> farEnds; std::optional<float> baseAngle; };
    for (auto [ends, expected] : std::vector<Case>{{{30, 150}, 270.f}, {{120, 150}, 315.f}, {{90, 60}, 240.f},
                                                   {{90, 270}, std::nullopt}, {{0, 180}, std::nullopt}}) {
        test::DiagramText d;
        d.Piece("c", "Cat", 0, 0);
        for (size_t i = 0; i < ends.size(); ++i) {
            float a = ends[i] * kDeg2Rad;
            std::string id = "h" + std::to_string(i);
            // Hooks go on a circle of radius 3 around the cat at the origin, so the rope's
            // direction is the listed angle.
            d.Hook(id, 3 * std::cos(a), 3 * std::sin(a)).Link("r" + id, "Rope", id, "c");
        }
        auto* pc = Build(d.Text(), false);
        ASSERT_TRUE(built);
        if (!expected) {
            EXPECT_TRUE(pc->ListAutoBase.empty()) << ends[0] << "," << ends[1];
        } else {
            ASSERT_EQ(pc->ListAutoBase.size(), 1u) << ends[0] << "," << ends[1];
            GameObject* base = pc->ListAutoBase[0].Get();
            float angle = PuzzleController::CalculateRotation(*Piece(pc, "c"), *base);
            EXPECT_NEAR(angle, *expected, 0.5f);
            // The base stands one unit from the cat, and its distance joint is tied to the cat's
            // body.
            EXPECT_NEAR(Vec3::Distance(base->transform().position(), Piece(pc, "c")->transform().position()), 1, 1e-3);
            auto* joint = base->GetComponent<DistanceJoint2D>();
            EXPECT_EQ(joint->connectedBody.Get(), Piece(pc, "c")->GetComponent<Rigidbody2D>());
        }
        DestroyImmediate(map);
    }
}

TEST_F(Builder, HintOrderTakesTheFirstRopeOfEachNumber) {
    test::DiagramText d;
    d.Hook("h1", -2, 5).Hook("h2", 0, 5).Hook("h3", 2, 5).Piece("c", "Cat", 0, 2);
    // Rope b has an unusable lowercase hint but a valid capitalised one, which counts. Ropes a and
    // c2 both claim number 2, and a wins because it comes first.
    d.Link("a", "Rope", "h1", "c", "hint=\"2\"").Link("b", "Rope", "h2", "c", "hint=\"x\" Hint=\"1\"")
        .Link("c2", "Rope", "h3", "c", "hint=\"2\"");
    auto* pc = Build(d.Text(), false);
    ASSERT_TRUE(built);
    auto* hint = map->GetComponent<HintCutRope>();
    ASSERT_EQ(hint->listRope.size(), 2u) << "positions 1..3: 1 and 2 found, 3 missing";
    // Finds the rope by its link's diagram id. The cast in the fallback gives both returns the
    // same type, which the lambda needs to deduce its result.
    auto ropeOf = [&](const std::string& id) {
        for (auto& l : pc->ListLines)
            if (l.MxObj.Id == id) return l.gameObject->GetComponent<RopeParent>();
        return static_cast<RopeParent*>(nullptr);
    };
    EXPECT_EQ(hint->listRope[0].Get(), ropeOf("b"));
    EXPECT_EQ(hint->listRope[1].Get(), ropeOf("a"));
}

TEST_F(Builder, NumbersThatDoNotParseOrLeaveTheirRangeStopTheMapNamingTheCell) {
    const std::string fine = "x=\"400\" y=\"300\" width=\"150\" height=\"150\"";
    struct Case {
        std::string prefab, geometry, extra, expected;
    };
    // The position limit is 14000 pixels either way, so -14001 is just outside. A scale of -1e-45
    // divides by a tiny number and overflows to infinity. Width 14000 and scale 2 would each pass
    // alone, but 14000/150 * 2 is about 187 times the normal size. Only a part of each message is
    // compared.
    for (const auto& [prefab, geometry, extra, expected] : std::vector<Case>{
             {"Cat", fine, "scale=\"big\"", "scale \"big\" is not a decimal number"},
             {"Cat", "x=\"12px\" y=\"300\" width=\"150\" height=\"150\"", "", "x \"12px\" is not a number"},
             {"Bone", "x=\"1,5\" y=\"abc\" width=\"150\" height=\"150\"", "", "x \"1,5\", y \"abc\" are not numbers"},
             {"Cat", "x=\"nan\" y=\"300\" width=\"150\" height=\"150\"", "", "x \"nan\""},
             {"Cat", "x=\"400\" y=\"1e999\" width=\"150\" height=\"150\"", "", "y \"1e999\""},
             {"Hook", "x=\"400\" y=\"1e9\" width=\"30\" height=\"30\"", "", "outside the map"},
             {"Base", "x=\"-14001\" y=\"0\"", "", "outside the map"},
             {"Cat", "x=\"400\" y=\"300\" width=\"1e30\" height=\"150\"", "", "width 1e+30 is outside"},
             {"Bone", "x=\"400\" y=\"300\" width=\"-150\" height=\"-150\"", "", "width -150 is outside"},
             {"Cat", "x=\"400\" y=\"300\"", "", "width 0 is outside"},  // no size at all
             {"Cat", fine, "scale=\"-1e-45\"", "size factor inf"},
             {"Cat", fine, "scale=\"3e38\"", "size factor 3e+38"},
             {"Cat", fine, "scale=\"0\"", "size factor 0,"},
             {"Cat", "x=\"400\" y=\"300\" width=\"14000\" height=\"150\"", "scale=\"2\"", "times its normal size"},
             {"Drain", fine, "rope_cut=\"2.5\"", "rope_cut \"2.5\" is not a whole number"},
         }) {
        // RawPiece is needed here, because Piece takes floats and could not write text such as
        // 12px or leave out the size.
        test::DiagramText d;
        d.RawPiece("p7", prefab, geometry, extra);
        auto* pc = Build(d.Text(), false);
        EXPECT_FALSE(built) << geometry << " " << extra;
        EXPECT_NE(pc->buildError().find("cell p7: "), std::string::npos) << pc->buildError();
        EXPECT_NE(pc->buildError().find(expected), std::string::npos) << pc->buildError();
        DestroyImmediate(map);
    }
    // Negative scales keep their meaning: -2 is half size.
    test::DiagramText half;
    half.RawPiece("c", "Cat", fine, "scale=\"-2\"");
    auto* pc = Build(half.Text(), false);
    ASSERT_TRUE(built) << pc->buildError();
    EXPECT_NEAR(Piece(pc, "c")->transform().localScale().x, 0.5f, 1e-6);
    test::DiagramText fast;
    // The speed is given on the thorn and used through the moving link, and the error names the
    // thorn's cell, not the link's.
    fast.Piece("t", "Thorn", 0, 2, 150, 150, "speed=\"1e30\"").Piece("e", "Bone", 2, 2).Link("m", "moving", "t", "e");
    pc = Build(fast.Text(), false);
    EXPECT_NE(pc->buildError().find("cell t: speed 1e+30 is outside"), std::string::npos) << pc->buildError();
    Build("<notadiagram/>", false);
    EXPECT_FALSE(built);
}

TEST_F(Builder, EveryPieceAtTheEdgesOfItsRangesBuildsAndFalls) {
    // The extremes the limits let through, for every template the map knows; the physics must take
    // them all (a body it cannot take would stop the process here).
    struct Corner {
        const char* geometry;
        const char* scale;
    };
    // The corners cover the smallest and largest positions, sizes and scales. The 14000-pixel
    // sides give a factor of about 93, and scales of 100 and -100 give 100 and 0.01.
    for (const auto& [geometry, scale] : std::vector<Corner>{
             {"x=\"-14000\" y=\"-14000\" width=\"1\" height=\"1\"", "0.01"},
             {"x=\"14000\" y=\"14000\" width=\"1\" height=\"14000\"", "1"},
             {"x=\"0\" y=\"0\" width=\"14000\" height=\"14000\"", "1"},
             {"x=\"300\" y=\"300\" width=\"150\" height=\"150\"", "100"},
             {"x=\"300\" y=\"300\" width=\"150\" height=\"150\"", "-100"},
         }) {
        // This map serves only to read the list of piece templates, so that new entries are
        // covered without changing the test. It is destroyed before the real one is built.
        map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
        ASSERT_NE(map, nullptr);
        test::DiagramText d;
        int n = 0;
        for (const Prefab_Metronic& entry : map->GetComponent<PuzzleController>()->Prefab_Metronic_List)
            d.RawPiece("p" + std::to_string(n++), entry.stringValue, geometry,
                       std::string("scale=\"") + scale + "\"", "rotation=45;");
        DestroyImmediate(map);
        // Built active, unlike in the tests that only inspect the result, so that RunSeconds steps
        // real bodies.
        auto* pc = Build(d.Text());
        ASSERT_TRUE(built) << geometry << ": " << pc->buildError();
        EXPECT_EQ(static_cast<int>(pc->ListMetronic.size()), n);
        RunSeconds(0.5f);
        DestroyImmediate(map);
    }
}

TEST_F(Builder, MapsThatAskForTooMuchAreRefusedBeforeTheyAreBuilt) {
    struct Case {
        std::function<void(test::DiagramText&)> draw;
        std::string expected;
    };
    // Each diagram asks for far more than its limit, and the message must name the first cell over
    // it. Ids count from 0, so r100 is the 101st rope and b200 the 201st piece.
    for (const auto& [draw, expected] : std::vector<Case>{
             {[](test::DiagramText& d) {
                  d.Hook("h", 0, 5).Piece("c", "Cat", 0, 2);
                  for (int i = 0; i < 2000; ++i) d.Link("r" + std::to_string(i), "Rope", "h", "c");
              },
              "cell r100: one rope too many; a map holds at most 100 ropes"},
             {[](test::DiagramText& d) {
                  for (int i = 0; i < 1000; ++i) d.Piece("b" + std::to_string(i), "Bone", 0, 0);
              },
              "cell b200: one piece too many"},
             {[](test::DiagramText& d) {
                  // Each rope some 700 segments long, inside the map: seven pass the rope limit but
                  // not the map's.
                  for (int i = 0; i < 8; ++i) {
                      // Each rope spans 24000 pixels, or about 240 world units, and stays below
                      // the limit of 1000 segments for one rope. Eight of them come to about 5600
                      // segments, which passes the 5000 allowed for the whole map.
                      std::string n = std::to_string(i);
                      d.RawPiece("h" + n, "Hook", "x=\"" + std::to_string(i * 100) + "\" y=\"-12000\"");
                      d.RawPiece("c" + n, "Bone", "x=\"" + std::to_string(i * 100) + "\" y=\"12000\" width=\"150\" height=\"150\"");
                      d.Link("r" + n, "Rope", "h" + n, "c" + n);
                  }
              },
              "a map has at most 5000"},
         }) {
        test::DiagramText d;
        draw(d);
        auto* pc = Build(d.Text(), false);
        EXPECT_FALSE(built);
        EXPECT_NE(pc->buildError().find(expected), std::string::npos) << pc->buildError();
        DestroyImmediate(map);
    }
}

TEST_F(Builder, ARopeBetweenFarEndsLaysNoSegmentsInsteadOfMillions) {
    // Quotients beyond the range of int are clamped, to the largest int above and to 0 below,
    // since converting them directly would be undefined behaviour.
    EXPECT_EQ(RopeBuilder::SegmentCount(1e30, 0), std::numeric_limits<int>::max());
    EXPECT_EQ(RopeBuilder::SegmentCount(-1e30, 2), 0);
    GameObject* ropeObject = TemplateLibrary::Current().Instantiate("Prefabs/Ropes/Rope");
    auto* rope = ropeObject->GetComponent<Rope>();
    for (float far : {1e7f, 1e30f}) {
        rope->nodes = {{0, 0, 0}, {0, -far, 0}};
        // The planned count is still reported in full here; it is UpdateRope that declines to lay
        // the segments.
        EXPECT_GT(RopeBuilder::PlannedSegments(*rope), 1e6);
        // Clearing first lets the size check below count only this round's message.
        errors.clear();
        RopeBuilder::UpdateRope(*rope);
        EXPECT_EQ(ropeObject->transform().childCount(), 0) << far;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("at most 1000"), std::string::npos) << errors[0];
    }
}

TEST_F(Builder, AHungCatHoldsStill) {
    for (bool sideways : {false, true}) {
        test::DiagramText d;
        // The upright case has its hooks mirrored around the cat, so their sideways pulls cancel.
        if (sideways)  // both ropes pull up-left: the automatic base holds it
            d.Hook("h1", -3, 3.5).Hook("h2", -2, 4.5);
        else
            d.Hook("h1", -1.5, 5).Hook("h2", 1.5, 5);
        d.Piece("c", "Cat", 0, 2).Link("r1", "Rope", "h1", "c").Link("r2", "Rope", "h2", "c");
        auto* pc = Build(d.Text());
        ASSERT_TRUE(built);
        GameObject* cat = Piece(pc, "c");
        // The swing from the start gets one second to die down before the reference position is
        // taken.
        RunSeconds(1.0f);
        Vec3 settled = cat->transform().position();
        float worst = 0;
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            // Distances are measured from one fixed position, not from the previous step, so slow
            // drift fails the test just as shaking does.
            worst = std::max(worst, Vec3::Distance(cat->transform().position(), settled));
        }
        EXPECT_LT(worst, 0.05f) << (sideways ? "sideways with its base" : "V-hang");
        DestroyImmediate(map);
    }
}

}  // namespace
}  // namespace wf
