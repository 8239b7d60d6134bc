#pragma once
// What the interface needs from the renderer: sprites and text runs in canvas pixels, text metrics,
// and clipping. The UI system hands a canvas's view (scale and offset to screen pixels) before its
// elements; a painter that draws nothing still answers metrics, so layout works headless.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace wf {

// Where a canvas lands on the screen (y down there, up on the canvas):
//   screen x = offset.x + canvas x × scale;  screen y = offset.y + (canvasSize.y − canvas y) × scale.
struct CanvasView {
    Vec2 canvasSize;  // canvas pixels
    float scale = 1;  // screen pixels per canvas pixel
    Vec2 offset;      // screen pixel of the canvas's top-left corner
    Vec2 screenSize;  // screen pixels
};

// The texts of a draw are views: valid during the painter's call only.
struct SpriteDraw {
    std::string_view sprite;  // resource path ("Sprites/UI/button.svg")
    UiRect rect;            // destination in canvas pixels, before rotation
    UiRect uv{0, 0, 1, 1};    // part of the picture, 0..1 with v downwards from the top
    UiBorder slice;           // nine-slice borders in the picture's pixels; none: stretched
    Vec2 pivot;               // rotation centre in canvas pixels
    float rotation = 0;       // degrees, counter-clockwise
    Color color;
};

struct TextDraw {
    std::string_view font;  // resource path; empty: the default font
    int size = 40;          // canvas pixels
    std::string_view text;  // one run of one colour, no line breaks
    Vec2 topLeft;      // canvas pixels of the run's left end at the top of its line
    Color color;
    float outline = 0;  // canvas pixels of a rim around the letters; 0: none
    Color outlineColor;
};

class UiPainter {
  public:
    virtual ~UiPainter() = default;

    virtual void BeginCanvas(const CanvasView& /*view*/) {}
    virtual void EndCanvas() {}
    virtual void DrawSprite(const SpriteDraw& /*draw*/) {}
    // A filled rectangle without a picture (input carets, plain panels).
    virtual void DrawRect(const UiRect& /*rect*/, Color /*color*/) {}
    virtual void DrawText(const TextDraw& /*draw*/) {}
    // Clip rectangles nest; drawing outside the innermost one is dropped.
    virtual void PushClip(const UiRect& /*rect*/) {}
    virtual void PopClip() {}

    // Width of a run of text in canvas pixels at this size.
    virtual float MeasureText(std::string_view font, int size, std::string_view text);
    // Distance between two lines' tops at this size (before the text's own line spacing).
    virtual float LineHeight(std::string_view font, int size);
};

// Counts the code points of a UTF-8 string (the headless metric's glyph count).
size_t Utf8Length(std::string_view text);

}  // namespace wf
