#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace wf::test {
namespace {

// Records what a component sees of the pointer each frame, the way a rope cutter reads it.
struct PointerProbe : Component {
    struct Seen {
        bool pressed, held, released;
        int touches;
        Vec3 world;
        bool overUi;
    };
    std::vector<Seen> frames;
    int backs = 0;
    void Update() override {
        Input& in = *Input::Current();
        frames.push_back({in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.touchCount(),
                          in.PointerWorldPosition(), in.IsPointerOverUi()});
        if (in.BackPressed()) ++backs;
    }
};

class ScriptedInputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();  // size 5 at the origin: 192 design pixels per unit
        probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    }
    PointerProbe* probe = nullptr;
};

TEST_F(ScriptedInputTest, PressMoveReleaseReachAComponentFrameByFrame) {
    engine->input()
        .script()
        .PressAtFrame(1, {540, 960})
        .MoveAtFrame(2, {732, 960})
        .ReleaseAtFrame(3, {732, 768});
    engine->RunFrames(5);
    auto& f = probe->frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_TRUE(f[0].pressed && f[0].held && !f[0].released);
    EXPECT_NEAR(f[0].world.x, 0, 1e-4f);
    EXPECT_TRUE(!f[1].pressed && f[1].held);
    EXPECT_NEAR(f[1].world.x, 1, 1e-4f);
    EXPECT_TRUE(f[2].released && !f[2].held);
    EXPECT_NEAR(f[2].world.y, 1, 1e-4f);
    EXPECT_EQ(f[2].touches, 1);  // the touch still exists on the frame it ends
    EXPECT_EQ(f[3].touches, 0);
    EXPECT_TRUE(engine->input().script().finished());
}

TEST_F(ScriptedInputTest, TimedSwipeAndAQuickTapEachGetTheirOwnFrames) {
    // Press and release due in the same frame still show as two frames.
    engine->input().script().PressAt(0.1f, {100, 100}).ReleaseAt(0.1f, {100, 100});
    engine->input().script().SwipeAt(0.5f, {0, 0}, {1080, 0}, 0.5f);
    RunSeconds(1.5f);
    int presses = 0, releases = 0, heldFrames = 0;
    for (auto& s : probe->frames) {
        presses += s.pressed;
        releases += s.released;
        heldFrames += s.held;
    }
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_GE(heldFrames, 25);  // about half a second of swipe at 60 frames per second
}

TEST_F(ScriptedInputTest, OverUiNeedsATouchAndAsksTheHook) {
    engine->input().SetOverUiHook([](Vec2 p) { return p.y > 1700; });
    engine->input()
        .script()
        .MoveAtFrame(1, {540, 1800})
        .PressAtFrame(2, {540, 1800})
        .ReleaseAtFrame(3, {540, 100});
    engine->RunFrames(3);
    auto& f = probe->frames;
    EXPECT_FALSE(f[0].overUi);  // hovering over a button is not a touch
    EXPECT_TRUE(f[1].overUi);
    EXPECT_FALSE(f[2].overUi);  // released away from it
}

TEST_F(ScriptedInputTest, EscapeIsTheBackKeyAndIsSeenOncePerPress) {
    engine->input().script().KeyTapAt(0.1f, KeyCode::Escape).KeyDownAt(0.5f, KeyCode::Escape);
    RunSeconds(1.0f);
    EXPECT_EQ(probe->backs, 2);
    EXPECT_TRUE(engine->input().GetKey(KeyCode::Escape));
    engine->input().OnKeyDown(KeyCode::AcBack);  // already held: no second down
    EXPECT_FALSE(engine->input().GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace wf::test
