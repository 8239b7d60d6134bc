/*
 * Tests helper functions for angles, links and canvas positions without an engine, then those that
 * walk an object tree or read touches with one. The tree helpers differ in whether they reach
 * inactive objects, so several tests switch one off on purpose. The sheet host is global state, so
 * the test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/FrameworkSettings.h"
#include "framework/core/MyUtils.h"
#include "framework/core/Utils.h"

namespace wf {
namespace {

// The result lies above 0 and up to 360: straight up gives 360, not 0, and so does the zero
// vector. Angles grow anticlockwise, so left (-1, 0) is 90, and (1, 1), which leans 45 degrees to
// the right, is 360 - 45 = 315.
TEST(Utils, ToAngleCountsFromStraightUpTurningLeft) {
    struct Case {
        Vec2 v;
        float angle;
    };
    for (auto [v, angle] : std::vector<Case>{{{0, 1}, 360},
                                             {{-1, 0}, 90},
                                             {{0, -1}, 180},
                                             {{1, 0}, 270},
                                             {{1, 1}, 315},
                                             {{-1, 1}, 45},
                                             {{-1, -1}, 135},
                                             {{0, 0}, 360}}) {
        EXPECT_NEAR(Utils::ToAngle(v), angle, 1e-3f) << "(" << v.x << ", " << v.y << ")";
    }
}

TEST(Utils, SheetLinkUsesTheConfiguredHost) {
    EXPECT_EQ(Utils::GetGoogleSheetLink("abc", "12"),
              "https://docs.google.com/spreadsheets/d/abc/export?format=csv&id=abc&gid=12");
    // The host ends with a slash because the path is appended to it directly.
    FrameworkSettings::SetGoogleSheetHost("http://127.0.0.1:8080/");
    // Goes through MyUtils where the first check used Utils: both must follow the same setting.
    EXPECT_EQ(MyUtils::GetGoogleSheetLink("abc", "0"),
              "http://127.0.0.1:8080/spreadsheets/d/abc/export?format=csv&id=abc&gid=0");
    // The setting is static, so without this later tests would build their links on the local
    // host.
    FrameworkSettings::SetGoogleSheetHost(FrameworkSettings::kDefaultGoogleSheetHost);
}

TEST(Utils, CanvasPositionIsCentredOnTheCanvas) {
    const Vec2 p = Utils::WorldPositionToScreenPosition({1080, 1920}, {0.25f, 1.0f}, {10, -20});
    // The point is a fraction of the canvas, and the result counts from its centre. Here x is 270
    // - 540 + 10 = -260, and y is 1920 - 960 - 20 = 940.
    EXPECT_FLOAT_EQ(p.x, 0.25f * 1080 - 540 + 10);
    EXPECT_FLOAT_EQ(p.y, 1920 - 960 - 20);
}

using UtilsSceneTest = test::EngineTest;

TEST_F(UtilsSceneTest, AllChildsListsEachChildBeforeItsOwnChildren) {
    auto* root = GameObject::Create("Rope");
    auto* a = GameObject::Create("a", &root->transform());
    auto* a1 = GameObject::Create("a1", &a->transform());
    GameObject::Create("a1x", &a1->transform());
    auto* b = GameObject::Create("b", &root->transform());
    b->SetActive(false);  // inactive ones are listed too
    GameObject::Create("b1", &b->transform());

    std::vector<std::string> names;
    for (Transform* t : Utils::GetAllChilds(&root->transform())) names.push_back(t->gameObject().name());
    // Depth first: the whole branch under "a" comes before "b". The root itself is not in the
    // list, and a null root gives an empty one.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "a1x", "b", "b1"}));
    EXPECT_TRUE(Utils::GetAllChilds(nullptr).empty());
}

TEST_F(UtilsSceneTest, SetLayerReachesEveryDescendantAndIgnoresUnknownNames) {
    auto* root = GameObject::Create("Hud");
    auto* child = GameObject::Create("Button", &root->transform());
    auto* grandChild = GameObject::Create("Label", &child->transform());
    Utils::SetLayer(root, "UI");
    const int ui = Layers::NameToLayer("UI");
    for (GameObject* g : {root, child, grandChild}) EXPECT_EQ(g->layer(), ui) << g->name();
    // An unknown name must leave the layers as they were and log the name, so a typing error
    // doesn't move a whole tree to some other layer.
    Utils::SetLayer(root, "No Such Layer");
    EXPECT_EQ(grandChild->layer(), ui);
    EXPECT_TRUE(Logged("No Such Layer"));
}

TEST_F(UtilsSceneTest, SetDeepMakesTheLowestOrderTheDepthAndKeepsTheGaps) {
    auto* cat = GameObject::Create("Cat");
    auto* body = GameObject::Create("Body", &cat->transform());
    auto* eyes = GameObject::Create("Eyes", &body->transform());
    auto* hidden = GameObject::Create("Cage", &cat->transform());
    hidden->SetActive(false);  // inactive sprites are shifted too
    auto* a = body->AddComponent<SpriteRenderer>();
    auto* b = eyes->AddComponent<SpriteRenderer>();
    auto* c = hidden->AddComponent<SpriteRenderer>();
    a->sortingOrder = 12;
    b->sortingOrder = 15;
    c->sortingOrder = 10;

    // The lowest order is 10, on the inactive cage, so everything shifts by 40: 10 to 50, 12 to
    // 52, 15 to 55. If inactive sprites were left out, 12 would be the lowest and the body would
    // land on 50.
    Utils::SetDeep(cat, 50);
    EXPECT_EQ(c->sortingOrder, 50);
    EXPECT_EQ(a->sortingOrder, 52);
    EXPECT_EQ(b->sortingOrder, 55);

    // The number is added to each order, not assigned: 52 becomes 55 and 55 becomes 58, while the
    // cage stays at 50.
    Utils::SetSpriteRendererSortingLayer(cat, 3);  // active ones only
    EXPECT_EQ(a->sortingOrder, 55);
    EXPECT_EQ(b->sortingOrder, 58);
    EXPECT_EQ(c->sortingOrder, 50);

    Utils::SetDeep(GameObject::Create("Empty"), 100);  // no sprites: nothing happens
    // A null object is accepted and ignored.
    Utils::SetDeep(nullptr, 100);
}

TEST_F(UtilsSceneTest, PointerOverInterfaceNeedsATouchOverAnElement) {
    Input& input = engine->input();
    // Takes the place of a real canvas: any point with y above 1500 counts as being over an
    // element.
    input.SetOverUiHook([](Vec2 p) { return p.y > 1500; });
    EXPECT_FALSE(Utils::IsPointerOverEventSystemObject());  // no touch
    // The script goes by absolute frame numbers, so the press is set for the frame that the first
    // RunFrames(1) will run and the move for the one after.
    const int64_t next = Time::frameCount() + 1;
    input.script().PressAtFrame(next, {500, 1800}).MoveAtFrame(next + 1, {500, 100});
    engine->RunFrames(1);
    EXPECT_TRUE(Utils::IsPointerOverEventSystemObject());
    engine->RunFrames(1);
    EXPECT_FALSE(Utils::IsPointerOverEventSystemObject());  // still touching, but over the scene
}

}  // namespace
}  // namespace wf
