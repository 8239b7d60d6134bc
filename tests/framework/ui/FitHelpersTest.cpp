/*
 * Checks the helpers that adapt the interface and the world to the screen's shape. The first test
 * builds fresh objects for each screen size and reads the values as soon as the components are
 * added; the second keeps its objects and changes the size under them, which takes an engine step
 * to be noticed.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/CanvasHelper.h"
#include "framework/ui/FitResolutionHelper.h"
#include "framework/ui/UIFitResolutionHelper.h"

namespace wf::test {

using FitHelpers = EngineTest;

TEST_F(FitHelpers, ScreensPickTheirMatchAndScale) {
    struct Case {
        Vec2 screen;
        float canvasMatch;  // CanvasHelper: 0 width, 1 height
        float worldRatio;   // FitResolutionHelper
    };
    for (auto [screen, match, ratio] : std::vector<Case>{
             {{1080, 1920}, 0, 1},             // the design: 0.5625 counts as narrow, ratio 1
             {{900, 1920}, 0, 900.0f / 1080},  // a tall phone shrinks the world
             {{1200, 1920}, 1, 1},             // 0.625 is wide enough for both
             {{1920, 1080}, 1, 1},             // landscape at 16:9
             {{1440, 1080}, 0, (1440.0f / 1080) / (1080.0f / 1920)}}) {  // landscape 4:3 is narrow
        SCOPED_TRACE(screen);
        UiSystem::Ensure().SetScreenSize(screen);
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<Canvas>();
        auto* scaler = c->AddComponent<CanvasScaler>();
        // Starts halfway, so that both possible answers, 0 and 1, are a visible change.
        scaler->matchWidthOrHeight = 0.5f;
        c->AddComponent<CanvasHelper>();
        EXPECT_EQ(scaler->matchWidthOrHeight, match);

        auto* world = GameObject::Create("Map")->AddComponent<FitResolutionHelper>();
        EXPECT_NEAR(world->curRatio, ratio, 1e-4f);
        EXPECT_NEAR(world->transform().localScale().x, ratio, 1e-4f);
        // Portrait screens are narrow when width / height + 0.1 is below two thirds: 0.5625 gives
        // 0.6625 and is narrow, 0.625 gives 0.725 and is not. Landscape screens are narrow below
        // 1.5, so 4:3 is and 16:9, about 1.78, is not.
        EXPECT_EQ(world->isMatchWidth, screen.x <= screen.y ? screen.x / screen.y + 0.1f < 0.6666667f
                                                            : screen.x / screen.y < 1.5f);
        // Removed at once so that the next screen size starts without the previous canvas.
        DestroyImmediate(c);
        DestroyImmediate(&world->gameObject());
    }
}

TEST_F(FitHelpers, FollowScreenChanges) {
    UiSystem& ui = UiSystem::Ensure();
    ui.SetScreenSize({1080, 1920});
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    GameObject* badge = GameObject::Create("Badge", &c->transform());
    badge->AddComponent<RectTransform>();
    // A scale other than 1 shows that the helper multiplies the badge's own scale instead of
    // replacing it.
    badge->transform().SetLocalScale({2, 2, 1});
    auto* grow = badge->AddComponent<UIFitResolutionHelper>();
    auto* world = GameObject::Create("Map")->AddComponent<FitResolutionHelper>();
    EXPECT_NEAR(badge->transform().localScale().x, 2, 1e-4f);

    ui.SetScreenSize({1440, 1920});  // a wider tablet: the canvas gets wider, the badge grows
    engine->Step();
    EXPECT_NEAR(grow->curRatio, 1440.0f / 1080, 1e-4f);
    // 1440 / 1080 is 1.333, so the badge grows from 2 to about 2.667.
    EXPECT_NEAR(badge->transform().localScale().x, 2 * 1440.0f / 1080, 1e-3f);
    EXPECT_EQ(world->curWidth, 1440);

    ui.SetScreenSize({900, 1920});  // narrower than the design: never shrinks the badge
    engine->Step();
    // Back at exactly 2, so the ratio is applied to the first scale and not to the enlarged one;
    // the world does shrink, to about 0.833.
    EXPECT_NEAR(badge->transform().localScale().x, 2, 1e-4f);
    EXPECT_NEAR(world->transform().localScale().x, 900.0f / 1080, 1e-4f);
}

}  // namespace wf::test
