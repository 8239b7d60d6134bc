#pragma once
// Draws canvases through the renderer's screen items (design pixels) and measures text with its
// fonts, so what is laid out is what is drawn.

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

    Renderer& renderer_;
    CanvasView view_;
};

}  // namespace wf
