/*
 * Builds the packaged gameplay camera template afresh for each test and drives its controller by
 * running game time, reading the outcome from the camera's own transform. The glide tests call
 * MoveCameraToPosition, then sample x between runs and count callbacks. The last test runs no
 * time: it sets the camera's position, size and aspect and checks the view rectangle worked out
 * from them.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/camera/CameraController.h"
#include "level/finale/CameraMover.h"

namespace wf {
namespace {

class CameraControllerTest : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    // Types are registered before the template is instantiated, because its components are created
    // from registered types. A failed ASSERT here makes gtest skip the test body, so the tests use
    // both pointers without checking them.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        RegisterGameplayTypes();
        GameObject* go = TemplateLibrary::Current().Instantiate("Prefabs/Gameplay/GameplayCamera");
        ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors.front());
        controller = go->GetComponent<CameraController>();
        ASSERT_NE(controller, nullptr);
        camera = controller->mCamera.Get();
        ASSERT_NE(camera, nullptr);
    }
    CameraController* controller = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, GlidesToTheTargetInOneSecondAndCallsBackOnce) {
    EXPECT_EQ(CameraController::Instance(), controller);
    EXPECT_EQ(CameraMover::Find(), controller) << "the level's content finds it through its base";
    int calls = 0;
    Vec3 target{15, 0, 0};
    controller->MoveCameraToPosition(target, [&] { ++calls; });
    RunSeconds(0.5f);
    EXPECT_EQ(calls, 0);
    float midway = camera->transform().position().x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 15);
    RunSeconds(0.1f);
    EXPECT_GT(camera->transform().position().x, midway) << "still moving before the second is up";
    // Brings the total to 1.05 s, just past the end of the glide; the further second below shows
    // that the callback is not repeated.
    RunSeconds(0.45f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(camera->transform().position().x, 15, 1e-4);
    RunSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraControllerTest, TheGlideOvershootsBeforeSettling) {
    // In-out back: it first backs away from the target and passes it near the end.
    controller->MoveCameraToPosition({10, 0, 0}, {});
    // Both extremes start at the glide's starting x, 0, and are sampled after each frame, since
    // the overshoot is gone once the camera settles. An easing without overshoot would stay within
    // 0 to 10 and fail both bounds.
    float lowest = 0, highest = 0;
    for (int i = 0; i < 70; ++i) {
        engine->RunFrames(1);
        float x = camera->transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_LT(lowest, -0.1f);
    EXPECT_GT(highest, 10.1f);
    EXPECT_NEAR(camera->transform().position().x, 10, 1e-4);
}

TEST_F(CameraControllerTest, AGlideToWhereItIsCallsBackAtOnce) {
    camera->transform().SetPosition({3, 2, 0});
    int calls = 0;
    controller->MoveCameraToPosition({3, 2, 0}, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "in the same frame, without a tween";
    // As a float this y still differs from 2, so an exact comparison would start a glide and leave
    // the count at 1.
    controller->MoveCameraToPosition({3, 2.000001f, 0}, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "closer than the engine's vector equality counts as there";
    RunSeconds(1.5f);
    EXPECT_EQ(calls, 2);
}

TEST_F(CameraControllerTest, TheBoundIsTheCentreAndTheHalfExtents) {
    camera->transform().SetPosition({30, -1, 0});
    camera->orthographicSize = 6;
    camera->aspect = 0.5f;
    // Width is the half extent 6 * 0.5 = 3, so the edges lie at 30 - 3 and 30 + 3.
    CameraBoundRect bound = controller->CameraBound();
    EXPECT_FLOAT_EQ(bound.x, 30);
    EXPECT_FLOAT_EQ(bound.y, -1);
    EXPECT_FLOAT_EQ(bound.width, 3);
    EXPECT_FLOAT_EQ(bound.height, 6);
    EXPECT_FLOAT_EQ(bound.xMin(), 27);
    EXPECT_FLOAT_EQ(bound.xMax(), 33);
    // An aspect of 0 falls back to 1080 / 1920, giving a half width of 6 * 0.5625 = 3.375.
    camera->aspect = 0;  // the design canvas
    EXPECT_NEAR(controller->CameraBound().width, 6 * 1080.0f / 1920.0f, 1e-5);
}

}  // namespace
}  // namespace wf
