#include "engine/ui/RendererUiPainter.h"

#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"

namespace wf {

namespace {
// Every interface item goes on one screen layer above whatever else is queued there.
constexpr int kUiLayer = 100;
}  // namespace

RendererUiPainter::DesignRect RendererUiPainter::ToDesign(const UiRect& r) const {
    float k = view_.scale;
    return {view_.offset.x + r.x * k, view_.offset.y + (view_.canvasSize.y - r.yMax()) * k, r.width * k,
            r.height * k};
}

void RendererUiPainter::DrawSprite(const SpriteDraw& d) {
    DesignRect r = ToDesign(d.rect);
    ImageOptions o;
    o.tint = d.color;
    o.rotation = -d.rotation;  // ours turn counter-clockwise on a y-up canvas, the renderer's clockwise
    o.uv = {d.uv.x, d.uv.y, d.uv.width, d.uv.height};
    o.slice = {d.slice.left, d.slice.top, d.slice.right, d.slice.bottom};
    renderer_.DrawImage(d.sprite, {r.x, r.y, r.w, r.h}, o, kUiLayer);
}

void RendererUiPainter::DrawRect(const UiRect& rect, Color color) {
    DesignRect r = ToDesign(rect);
    renderer_.FillRect({r.x, r.y, r.w, r.h}, color, kUiLayer);
}

void RendererUiPainter::DrawText(const TextDraw& d) {
    TextStyle& style = drawStyle_;
    style.font.assign(d.font);
    style.size = static_cast<float>(d.size) * view_.scale;
    style.color = d.color;
    style.align = TextAlign::Left;
    style.valign = TextVAlign::Top;
    style.wrap = false;
    style.outline = d.outline * view_.scale;
    style.outlineColor = d.outlineColor;
    float x = view_.offset.x + d.topLeft.x * view_.scale;
    float y = view_.offset.y + (view_.canvasSize.y - d.topLeft.y) * view_.scale;
    // A run aligned left and top, never wrapped nor shrunk, is placed by its corner alone: its box
    // needs no size, and so the run is not measured again here.
    renderer_.DrawText(d.text, {x, y, 0, 0}, style, kUiLayer);
}

void RendererUiPainter::PushClip(const UiRect& rect) {
    DesignRect r = ToDesign(rect);
    renderer_.PushClip({r.x, r.y, r.w, r.h});
}

void RendererUiPainter::PopClip() {
    renderer_.PopClip();
}

const TextStyle& RendererUiPainter::MeasureStyle(std::string_view font, float size) {
    measureStyle_.font.assign(font);
    measureStyle_.size = size;
    measureStyle_.wrap = false;
    return measureStyle_;
}

float RendererUiPainter::MeasureText(std::string_view font, int size, std::string_view text) {
    if (text.empty()) return 0;
    return renderer_.MeasureText(text, MeasureStyle(font, static_cast<float>(size))).x;
}

float RendererUiPainter::LineHeight(std::string_view font, int size) {
    const float scale = renderer_.active() ? renderer_.letterbox().scale : 0;
    const uint64_t generation = Resources::RootGeneration();
    for (const LineHeightMemo& m : lineHeights_)
        if (m.size == size && m.font == font && m.scale == scale && m.rootGeneration == generation)
            return m.height;
    float h = renderer_.MeasureText("Ag", MeasureStyle(font, static_cast<float>(size))).y;
    h = h > 0 ? h : UiPainter::LineHeight(font, size);
    // A handful of fonts and sizes in any one game: a short list, started afresh should it grow.
    if (lineHeights_.size() >= 32) lineHeights_.clear();
    lineHeights_.push_back({std::string(font), size, scale, generation, h});
    return h;
}

}  // namespace wf
