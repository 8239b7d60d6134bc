#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace wf::test {
namespace {

TEST_F(RenderTest, ScreenConventionIsDesignPixelsFromTheTopLeft) {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    go->transform().SetPosition({15, 0, -10});
    cam->orthographicSize = 5;
    // The view is 5 × 1080/1920 = 2.8125 units either side of the centre.
    Vec3 topLeft = cam->WorldToScreenPoint({15 - 2.8125f, 5, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0, 1e-3f);
    Vec3 centre = cam->WorldToScreenPoint({15, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
    Vec3 vp = cam->WorldToViewportPoint({15, -5, 0});
    EXPECT_NEAR(vp.y, 0, 1e-5f);  // viewport origin is bottom-left
    EXPECT_EQ(Camera::main(), cam);
}

// A click on a real window is in window points; it goes through the letterbox into design pixels
// and through the camera into the world, and back.
TEST_F(RenderTest, WorldAndWindowRoundTripAtTwoWindowSizes) {
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    go->transform().SetPosition({3, -1, -10});
    cam->orthographicSize = 7;
    struct Size {
        float w, h;
    };
    for (Size window : {Size{540, 960}, Size{900, 700}}) {
        Letterbox box = Letterbox::Fit(window.w, window.h);
        for (Vec3 world : {Vec3{3, -1, 0}, Vec3{0.5f, 4, 0}, Vec3{6.9f, -7.5f, 0}}) {
            Vec3 screen = cam->WorldToScreenPoint(world);
            Vec2 pixel = box.DesignToOutput(screen.xy());
            EXPECT_GE(pixel.x, box.offsetX - 1);  // inside the canvas, not in a bar
            Vec3 back = cam->ScreenToWorldPoint(Vec3{box.OutputToDesign(pixel)});
            EXPECT_NEAR(back.x, world.x, 1e-3f);
            EXPECT_NEAR(back.y, world.y, 1e-3f);
        }
    }
    // The wide window has bars at the sides; its canvas is 700 pixels high.
    Letterbox wide = Letterbox::Fit(900, 700);
    EXPECT_NEAR(wide.scale, 700 / 1920.f, 1e-6f);
    EXPECT_NEAR(wide.offsetX, (900 - 1080 * 700 / 1920.f) / 2, 1e-3f);
    EXPECT_EQ(wide.offsetY, 0);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOneAndForgetsDisabledOnes) {
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    GameObject* bObj = GameObject::Create("B");
    bObj->SetTag("MainCamera");
    auto* b = bObj->AddComponent<Camera>();
    auto* c = GameObject::Create("C")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), b);
    bObj->SetActive(false);
    EXPECT_EQ(Camera::main(), c);
    c->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
}

}  // namespace
}  // namespace wf::test
