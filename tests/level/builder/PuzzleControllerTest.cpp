#include <gtest/gtest.h>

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
    EXPECT_NEAR(cat->transform().localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(cat->transform().localScale().y, 1.0f, 1e-5);
    EXPECT_NEAR(cat->transform().localRotationZ(), 90, 1e-4);
    const std::string& used = pc->TemplateUsed(*cat);
    EXPECT_TRUE(used == "Prefabs/Pieces/Cat" || used == "Prefabs/Pieces/Cat1" || used == "Prefabs/Pieces/Cat2") << used;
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
    map = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    map->SetActive(false);
    auto* pc = map->GetComponent<PuzzleController>();
    pc->Prefab_Rope.push_back({TemplateRef{"Prefabs/Ropes/Chain"}, "RopeMetal", false});
    pc->mapTextAsset = d.Text();
    ASSERT_TRUE(pc->Build(&map->transform()));
    EXPECT_EQ(pc->ListLines.size(), 2u);
}

TEST_F(Builder, SegmentCountsFollowTheOverflowMode) {
    struct Case { double quotient; LineOverflowMode mode; int expected; };
    for (auto [q, mode, expected] : std::vector<Case>{{7.5, LineOverflowMode::Round, 8},
                                                      {7.5, LineOverflowMode::Shrink, 7},
                                                      {7.5, LineOverflowMode::Extend, 8},
                                                      {6.5, LineOverflowMode::Round, 6},
                                                      {6.4, LineOverflowMode::Extend, 7}})
        EXPECT_EQ(RopeBuilder::SegmentCount(q, static_cast<int>(mode)), expected) << q;

    // On a real rope: segments spaced 0.5 apart (overlapFactor stretches the links) over 3.75 units.
    GameObject* ropeObject = TemplateLibrary::Current().Instantiate("Prefabs/Ropes/Rope");
    auto* rope = ropeObject->GetComponent<Rope>();
    rope->overlapFactor = 0.5f / RopeBuilder::TemplateHeight("Prefabs/Ropes/Link") - 1;
    rope->nodes = {{0, 0, 0}, {3.75f, 0, 0}};
    for (auto [mode, expected] : std::vector<std::pair<LineOverflowMode, int>>{
             {LineOverflowMode::Round, 8}, {LineOverflowMode::Shrink, 7}, {LineOverflowMode::Extend, 8}}) {
        rope->OverflowMode = mode;
        RopeBuilder::UpdateRope(*rope);
        EXPECT_EQ(ropeObject->transform().childCount(), expected);
    }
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
    rope->overlapFactor = 0.25f / RopeBuilder::TemplateHeight("Prefabs/Ropes/Link") - 1;
    rope->nodes = {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}};
    RopeBuilder::UpdateRope(*rope);
    ASSERT_EQ(ropeObject->transform().childCount(), 8);
    std::vector<std::string> tags;
    for (Transform* c : ropeObject->transform().children()) tags.push_back(c->gameObject().tag());
    EXPECT_EQ(tags[0], "LinkMetal");
    EXPECT_EQ(tags[1], "Link");
    EXPECT_EQ(tags[2], "LinkMetal");

    auto limits = [&](int i) {
        auto* h = ropeObject->transform().GetChild(i)->gameObject().GetComponent<HingeJoint2D>();
        return h ? std::pair{h->lowerAngle.value(), h->upperAngle.value()} : std::pair{999.f, 999.f};
    };
    EXPECT_EQ(ropeObject->transform().GetChild(0)->gameObject().GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_EQ(limits(1), (std::pair{-45.f, 45.f}));
    EXPECT_EQ(limits(4), (std::pair{-135.f, -45.f})) << "the first segment after the bend is centred on it";
    EXPECT_EQ(limits(5), (std::pair{-45.f, 45.f}));
}

TEST_F(Builder, AutomaticBasesSitOppositeThePull) {
    struct Case { std::vector<float> farEnds; std::optional<float> baseAngle; };
    for (auto [ends, expected] : std::vector<Case>{{{30, 150}, 270.f}, {{120, 150}, 315.f}, {{90, 60}, 240.f},
                                                   {{90, 270}, std::nullopt}, {{0, 180}, std::nullopt}}) {
        test::DiagramText d;
        d.Piece("c", "Cat", 0, 0);
        for (size_t i = 0; i < ends.size(); ++i) {
            float a = ends[i] * kDeg2Rad;
            std::string id = "h" + std::to_string(i);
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
    d.Link("a", "Rope", "h1", "c", "hint=\"2\"").Link("b", "Rope", "h2", "c", "hint=\"x\" Hint=\"1\"")
        .Link("c2", "Rope", "h3", "c", "hint=\"2\"");
    auto* pc = Build(d.Text(), false);
    ASSERT_TRUE(built);
    auto* hint = map->GetComponent<HintCutRope>();
    ASSERT_EQ(hint->listRope.size(), 2u) << "positions 1..3: 1 and 2 found, 3 missing";
    auto ropeOf = [&](const std::string& id) {
        for (auto& l : pc->ListLines)
            if (l.MxObj.Id == id) return l.gameObject->GetComponent<RopeParent>();
        return static_cast<RopeParent*>(nullptr);
    };
    EXPECT_EQ(hint->listRope[0].Get(), ropeOf("b"));
    EXPECT_EQ(hint->listRope[1].Get(), ropeOf("a"));
}

TEST_F(Builder, ANumberThatDoesNotParseStopsTheMap) {
    test::DiagramText d;
    d.Piece("c", "Cat", 0, 2, 150, 150, "scale=\"big\"");
    auto* pc = Build(d.Text(), false);
    EXPECT_FALSE(built);
    EXPECT_NE(pc->buildError().find("scale"), std::string::npos);
    EXPECT_NE(pc->buildError().find("c"), std::string::npos);
    Build("<notadiagram/>", false);
    EXPECT_FALSE(built);
}

TEST_F(Builder, AHungCatHoldsStill) {
    for (bool sideways : {false, true}) {
        test::DiagramText d;
        if (sideways)  // both ropes pull up-left: the automatic base holds it
            d.Hook("h1", -3, 3.5).Hook("h2", -2, 4.5);
        else
            d.Hook("h1", -1.5, 5).Hook("h2", 1.5, 5);
        d.Piece("c", "Cat", 0, 2).Link("r1", "Rope", "h1", "c").Link("r2", "Rope", "h2", "c");
        auto* pc = Build(d.Text());
        ASSERT_TRUE(built);
        GameObject* cat = Piece(pc, "c");
        RunSeconds(1.0f);
        Vec3 settled = cat->transform().position();
        float worst = 0;
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            worst = std::max(worst, Vec3::Distance(cat->transform().position(), settled));
        }
        EXPECT_LT(worst, 0.05f) << (sideways ? "sideways with its base" : "V-hang");
        DestroyImmediate(map);
    }
}

}  // namespace
}  // namespace wf
