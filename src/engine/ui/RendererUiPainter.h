#pragma once
// Draws canvases through the renderer's screen items (design pixels) and measures text with its
// fonts, so what is laid out is what is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawTypes.h"
#include "engine/ui/UiPainter.h"

namespace wf {

class Renderer;

class RendererUiPainter : public UiPainter {
  public:
    explicit RendererUiPainter(Renderer& renderer) : renderer_(renderer) {}

    void BeginCanvas(const CanvasView& view) override { view_ = view; }
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawRect(const UiRect& rect, Color color) override;
    void DrawText(const TextDraw& draw) override;
    void PushClip(const UiRect& rect) override;
    void PopClip() override;
    float MeasureText(std::string_view font, int size, std::string_view text) override;
    float LineHeight(std::string_view font, int size) override;

  private:
    struct DesignRect {
        float x, y, w, h;
    };
    DesignRect ToDesign(const UiRect& r) const;
    // A style for measuring (font and size only), kept so that its font name keeps its storage.
    const TextStyle& MeasureStyle(std::string_view font, float size);

    Renderer& renderer_;
    CanvasView view_;
    TextStyle drawStyle_, measureStyle_;
    // Line heights asked for on every paint of every text, by font and size; each holds for the
    // output scale and the assets folder it was measured with.
    struct LineHeightMemo {
        std::string font;
        int size;
        float scale;
        uint64_t rootGeneration;
        float height;
    };
    std::vector<LineHeightMemo> lineHeights_;
};

}  // namespace wf
