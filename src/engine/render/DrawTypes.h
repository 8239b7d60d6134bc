#pragma once
// Plain values shared by the drawing calls: screen rectangles, nine-slice borders, text styles and
// world-space bounds.
//
// Screen space is the design canvas: 1080 × 1920 design pixels, origin at the top-left corner,
// x to the right, y downwards. The canvas is scaled to fit the window and letterboxed, so a design
// pixel is the same place on every window size.

#include <string>

#include "engine/core/Math.h"

namespace wf {

constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;

// A rectangle in design pixels (top-left corner and size).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    // The overlap of two rectangles (zero size when they do not meet).
    Rect Intersect(const Rect& o) const;
};

// Borders of a nine-slice picture in the picture's own pixels (its natural size). The corners keep
// that many design pixels, the edges stretch one way, the middle both ways. All zero: a plain stretch.
struct NineSlice {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// How a screen-space picture is drawn.
struct ImageOptions {
    Color tint = Color::White();  // multiplies the picture; alpha fades it
    float rotation = 0;           // degrees, clockwise on screen, about the rectangle's centre
    bool flipX = false, flipY = false;
    NineSlice slice{};
    Rect uv{0, 0, 1, 1};  // part of the picture, in 0..1 of its size (for fill bars)
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// How a text is drawn. Sizes are in design pixels.
struct TextStyle {
    std::string font;  // resource path of a .ttf under assets/ ("Fonts/x.ttf"); empty: DejaVu Sans
    float size = 40;   // font pixel size
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool wrap = true;          // break lines at the box width
    bool shrinkToFit = false;  // lower the size (down to minSize) until the text fits the box
    float minSize = 10;
    float outline = 0;  // outline thickness in design pixels; 0: none
    Color outlineColor = Color::Black();
};

// An axis-aligned box in world units.
struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half the size
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(Vec3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

}  // namespace wf
