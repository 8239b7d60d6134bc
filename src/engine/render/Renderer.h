#pragma once
// The drawing module. Each frame, in the Draw hook:
//   1. the canvas is cleared to the main camera's background colour (letterbox bars black);
//   2. world items are drawn through the main camera: every enabled SpriteRenderer and ParticleSystem
//      on an active object, sorted by sorting layer, then sortingOrder, then farther z first, then
//      creation order, and batched per texture;
//   3. screen items are drawn over the world in design pixels (see DrawTypes.h): the items queued
//      since the last frame, then the painters, in painter order. Items are stably sorted by layer,
//      so within a layer they keep the order they were queued in;
//   4. a requested screenshot is taken, and the frame is presented.
//
// Without a window (headless runs, tests) nothing is drawn and every drawing call returns at once;
// the size queries (MeasureText, NaturalSize) still answer.
//
// The UI toolkit draws by registering a painter (called once per drawn frame, inside step 3) and
// calling DrawImage / FillRect / DrawText from it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawTypes.h"

struct SDL_Renderer;

namespace wf {

class Engine;
class Camera;
class TextureCache;
class TextCache;
class WorldDrawList;
class QuadBatch;

// Where the design canvas sits in the output: output pixel = design pixel × scale + offset.
struct Letterbox {
    float scale = 1, offsetX = 0, offsetY = 0;
    // Fits the 1080 × 1920 canvas into an output of that many pixels, centred.
    static Letterbox Fit(float outputWidth, float outputHeight);
    Vec2 DesignToOutput(Vec2 p) const { return {p.x * scale + offsetX, p.y * scale + offsetY}; }
    Vec2 OutputToDesign(Vec2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }
};

class Renderer : public EngineModule {
  public:
    using Painter = std::function<void(Renderer&)>;

    Renderer();
    ~Renderer() override;

    // The renderer of the running engine, or nullptr when none was installed.
    static Renderer* Current();
    // The engine's renderer, added when it has none yet.
    static Renderer& Install(Engine& engine);

    // True when a window is attached and calls draw; false headless.
    bool active() const { return target_ != nullptr; }

    // --- Screen space (design pixels). Each call queues one item for the next drawn frame. ---
    // Draws a picture (resource path of an .svg or .png under assets/) stretched into dest.
    void DrawImage(std::string_view sprite, const Rect& dest, const ImageOptions& options = {},
                   int layer = 0);
    void FillRect(const Rect& dest, Color color, int layer = 0);
    // Draws text inside box, aligned and wrapped per style. Text is UTF-8.
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style, int layer = 0);
    // Clips the screen items queued after it to r (intersected with the enclosing clip) until PopClip.
    void PushClip(const Rect& r);
    void PopClip();

    // Size of the text in design pixels; wrapWidth > 0 breaks lines there. Works headless.
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0);
    // The picture's own size in pixels (SVG width/height or viewBox, PNG header); (0, 0) when missing.
    // Works headless.
    static Vec2 NaturalSize(std::string_view sprite);

    // Painters run in ascending order (ties: registration order) on each drawn frame.
    int AddPainter(int order, Painter painter);  // returns an id for RemovePainter
    void RemovePainter(int id);

    // Saves the frame drawn `afterFrames` frames from now (0: this frame) as a PNG; onDone gets
    // success. Only a windowed renderer can answer; headless it reports failure at once.
    void RequestScreenshot(std::string path, int afterFrames = 0, std::function<void(bool)> onDone = {});

    const Letterbox& letterbox() const { return letterbox_; }
    // Statistics of the last drawn frame.
    struct Stats {
        int worldItems = 0, screenItems = 0, batches = 0;  // batches: the world's texture batches
        int screenBatches = 0;                             // draw calls of the screen items
    };
    const Stats& stats() const { return stats_; }

    // Engine side.
    void BeginFrame() override;
    void Draw() override;
    void OnSceneUnloading() override;
    // Attaches the window's SDL renderer (nullptr detaches). Textures are made on it.
    void AttachTarget(SDL_Renderer* target);
    TextureCache& textures() { return *textures_; }

  private:
    struct ScreenItem;
    struct PainterEntry {
        int id, order;
        Painter fn;
    };
    struct PendingShot {
        std::string path;
        int framesLeft;
        std::function<void(bool)> onDone;
    };
    void DrawWorld(const Camera* camera);
    void DrawScreenItems();
    void DrawScreenItem(const ScreenItem& item);
    // The next screen item slot: slots are kept from frame to frame, so that their strings keep
    // their storage and queueing an item allocates nothing once the frame's count was reached.
    ScreenItem& QueueScreenItem(int kind, int layer, const Rect& dest, Color color);
    void TakeScreenshots();

    SDL_Renderer* target_ = nullptr;
    Letterbox letterbox_{};
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldDrawList> world_;
    std::vector<ScreenItem> screen_;
    size_t screenCount_ = 0;
    std::vector<uint32_t> screenOrder_;
    std::unique_ptr<QuadBatch> batch_;
    // The clip last set while drawing screen items (output pixels), so that it is set on change only.
    struct ClipBox {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const ClipBox&) const = default;
    } clipNow_;
    bool clipKnown_ = false;
    std::vector<Rect> clips_;
    std::vector<PainterEntry> painters_;
    std::vector<PendingShot> shots_;
    int nextPainterId_ = 1;
    uint64_t frame_ = 0;
    Stats stats_{};
};

}  // namespace wf
