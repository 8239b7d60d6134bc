#pragma once
// The interface module of the engine: keeps the canvases, lays them out, feeds the event system
// each frame and draws every canvas over the world, lowest sorting order first.
//
// The "screen" is the renderer's design canvas (1080 × 1920 design pixels, origin top-left, y down,
// letterboxed into the window), where Input reports the pointer; "screen pixels" below are those.
// Its area comes from screenSource when set, else from SetScreen, else 1080 × 1920.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"

namespace wf {

class Canvas;
class GameObject;
class Renderer;

class UiSystem : public EngineModule {
  public:
    UiSystem();
    ~UiSystem() override;

    // The running engine's interface module, or nullptr when there is no engine or none was made.
    static UiSystem* Current();
    // The running engine's interface module, added on first use. Needs a running engine.
    static UiSystem& Ensure();
    // The screen size in screen pixels; 1080 × 1920 without an interface module.
    static Vec2 ScreenSizeOrDefault();

    // The game's screen area in screen pixels (x, y of its top-left corner, y down).
    UiRect screen() const;
    Vec2 screenSize() const { return screen().size(); }
    // Fixes the screen area (headless runs and tests); a screenSource, when set, wins.
    void SetScreen(UiRect area) { screen_ = area; }
    void SetScreenSize(Vec2 size) { screen_ = {0, 0, size.x, size.y}; }
    std::function<UiRect()> screenSource;

    UiPainter& painter() { return *painter_; }
    // Replaces the painter (the renderer's); nullptr restores the one that draws nothing.
    void SetPainter(std::unique_ptr<UiPainter> painter);

    EventSystem& events() { return events_; }

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled root canvases, lowest sorting order first (ties: the later enabled above).
    std::vector<Canvas*> CanvasesBottomToTop() const;

    // Where a canvas lands on the screen.
    CanvasView ViewOf(const Canvas& canvas) const;
    Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screenPoint) const;
    Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) const;

    // Re-applies anchors under every canvas (the screen may have changed size).
    void LayoutAll();
    // Draws every canvas with the painter; the engine calls it in its drawing pass.
    void DrawAll();

    // Reads this frame's pointer, typing and keys from Input, then runs the events.
    void BeginFrame() override;

  private:
    void DrawObject(GameObject& object, float alpha);
    void CollectCanvases(std::vector<Canvas*>& out) const;
    void ConnectPlatform();
    void FeedFromInput();

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> passCanvases_;  // kept between passes for its storage
    std::unique_ptr<UiPainter> painter_;
    EventSystem events_;
    UiRect screen_{0, 0, 1080, 1920};
    Renderer* renderer_ = nullptr;
    int painterId_ = 0;
    bool hookedInput_ = false;
};

}  // namespace wf
