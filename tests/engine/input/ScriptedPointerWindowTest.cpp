#include <SDL.h>
#include <gtest/gtest.h>

#include "../../support/InWindow.h"
#include "engine/input/Input.h"

namespace wf {
namespace {

// A scripted press and release in a real window, while the X pointer moves over it (as it does
// when other windows open under it on a shared display): the script keeps the pointer until it
// lets go, and the mouse moves it again after that.
class ScriptedPointerWindow : public test::InWindow<> {
protected:
    void MoveRealMouse() {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        e.motion.x = 3;
        e.motion.y = 3;
        SDL_PushEvent(&e);
    }
};

TEST_F(ScriptedPointerWindow, TheMouseDoesNotMoveAScriptedTouchButDoesAfterIt) {
    const Vec2 button{540, 1500};
    Input& input = engine->input();
    engine->RunFrames(2);
    input.script().Restart();
    input.script().PressAtFrame(1, button).ReleaseAtFrame(3, button);
    engine->RunFrames(1);
    ASSERT_TRUE(input.PointerPressed());

    MoveRealMouse();  // while the script holds the pointer
    engine->RunFrames(1);
    EXPECT_EQ(input.PointerPosition(), button);

    MoveRealMouse();  // polled in the frame of the scripted release
    engine->RunFrames(1);
    ASSERT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), button) << "the release is looked at where the script let go";

    MoveRealMouse();
    engine->RunFrames(1);
    EXPECT_NE(input.PointerPosition(), button) << "once released, the mouse has the pointer again";
}

}  // namespace
}  // namespace wf
