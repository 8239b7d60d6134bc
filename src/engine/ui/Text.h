#pragma once
// A label drawn with the renderer's fonts: size, colour, nine-way alignment, wrapping at spaces
// within the rectangle, colour markup (see RichText) and its preferred width for content that
// sizes itself (marquees, counters).

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace wf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  public:
    static void Register();

    std::string text;
    std::string font;  // resource path; empty: the default font
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    float lineSpacing = 1;
    float outlineWidth = 0;  // canvas pixels of a rim around the letters; 0: none
    Color outlineColor = Color::Black();

    struct Run {
        std::string text;
        Color color;  // the text's colour where the markup names none
        bool ownColor = true;
        float x = 0;  // from the line's left end, in the element's units
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };
    // Lines of the current text broken at maxWidth (≤ 0: only at line breaks). Cached until a field
    // changes.
    const std::vector<Line>& Layout(float maxWidth);

    // Width of the longest line with no wrapping, in the element's units.
    float preferredWidth();
    // Height of all lines wrapped to the rectangle's width.
    float preferredHeight();
    Vec2 PreferredSize() override { return {preferredWidth(), preferredHeight()}; }
    float lineHeight();

    void Paint(UiPainter& painter, float alpha) override;

  private:
    struct Key {
        std::string text, font;
        int size = 0;
        float width = 0, spacing = 0;
        bool rich = false;
        bool operator==(const Key&) const = default;
    };
    Key cacheKey_;
    bool cached_ = false;
    std::vector<Line> lines_;
};

}  // namespace wf
