#pragma once
// The game window on SDL2: the design canvas scaled to fit a resizable window and letterboxed.
// Each frame (BeginFrame) it polls the platform events and feeds Input; focus lost or minimised
// tells every component the application paused, focus back that it resumed; closing the window
// pauses and then quits the engine. Drawing itself is the Renderer's.

#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace wf {

class Engine;
class Renderer;

struct WindowOptions {
    std::string title = "Whiskerfall";
    int height = 0;  // window height in screen points; 0: about 90% of the display height
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks may keep the window off screen
    std::string icon = "Sprites/App/icon.svg";
    // Losing focus pauses the game. Window tests share one virtual display whose focus moves
    // between their windows, so they switch this off.
    bool pauseOnFocusLoss = true;
};

class Window : public EngineModule {
  public:
    // Opens the window and attaches it to the engine's renderer (installed when missing). nullptr,
    // with one log line, when the engine is headless or no display can be opened.
    static Window* Open(Engine& engine, const WindowOptions& options = {});
    // True when SDL can open a video display here (a desktop session or Xvfb).
    static bool DisplayAvailable();
    // True when that display is one a person can see (not SDL's offscreen or dummy driver).
    static bool HasVisibleDisplay();
    // Both checks keep the display connection they opened for the window that follows, which
    // releases it when it closes; without a window, this releases it.
    static void ReleaseDisplayCheck();
    ~Window() override;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Resizes the window (screen points); the canvas is refitted on the next frame.
    void SetSize(int width, int height);
    // Turns a point in window coordinates (screen points) into design pixels.
    Vec2 WindowToDesign(Vec2 windowPoint) const;
    bool paused() const { return paused_; }

    void BeginFrame() override;
    void EndFrame() override;

  private:
    Window(Engine& engine, Renderer& renderer);
    bool Create(const WindowOptions& options);
    void SetPaused(bool paused);

    Engine& engine_;
    Renderer& renderer2d_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool followFocus_ = true;
    std::string icon_;  // resource path of the icon still to set
    bool framesBegun_ = false;
};

}  // namespace wf
