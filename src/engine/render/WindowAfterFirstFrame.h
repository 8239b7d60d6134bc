#pragma once
// Opens the game window at the end of the first frame instead of before it. Making the window and
// its renderer loads the graphics driver, which takes a tenth of a second and more with a software
// one; after the first frame it runs while the start-up that frame began is already counting its
// first timed wait, rather than before anything starts. Until it is open the renderer draws
// nothing, so what the first frame showed (the splash) is drawn from the second frame on. A window
// that does not open leaves the game running without one, as Window::Open would.

#include <optional>

#include "engine/core/EngineModule.h"
#include "engine/render/Window.h"

namespace wf {

class Engine;

class WindowAfterFirstFrame final : public EngineModule {
  public:
    static void Install(Engine& engine, WindowOptions options = {});

    void EndFrame() override;

  private:
    WindowAfterFirstFrame(Engine& engine, WindowOptions options);
    Engine& engine_;
    std::optional<WindowOptions> options_;  // until the window has been tried
};

}  // namespace wf
