/*
 * Breaks a text into lines of coloured runs, measures them and draws them aligned within the
 * element's rectangle. Layout does the breaking and remembers its last result; the preferred sizes
 * and Paint all go through it, differing only in the width they pass. Positions stay in the
 * element's own units until Paint scales them to the canvas. Measuring uses the current UiSystem's
 * painter, while drawing uses the painter handed to Paint.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace wf {

template <>
struct EnumNames<TextAnchor> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, HorizontalWrapMode> values[] = {
        {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};
};
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, VerticalWrapMode> values[] = {
        {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}};
};

void Text::Register() {
    TypeRegistry::Global()
        .Register<Text>("Text")
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("supportRichText", &Text::supportRichText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor);
}

namespace {
// A plain UiPainter stands in when there is no current UiSystem, so text can still be measured
// then.
UiPainter& PainterOrDefault() {
    static UiPainter fallback;
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->painter() : fallback;
}
}  // namespace

float Text::lineHeight() {
    return PainterOrDefault().LineHeight(font, fontSize) * lineSpacing;
}

// The result refers to lines_, which the next call with other inputs overwrites, so callers must
// not hold it across such a call. The text's own colour is no part of the key: runs only note that
// they use it, and Paint fills it in.
const std::vector<Text::Line>& Text::Layout(float maxWidth) {
    // Compared field by field: building a key to compare would copy the text every frame.
    const Key& k = cacheKey_;
    if (cached_ && k.text == text && k.font == font && k.size == fontSize && k.width == maxWidth &&
        k.spacing == lineSpacing && k.rich == supportRichText)
        return lines_;
    cacheKey_ = Key{text, font, fontSize, maxWidth, lineSpacing, supportRichText};
    cached_ = true;
    lines_.clear();
    UiPainter& painter = PainterOrDefault();
    auto measure = [&](std::string_view s) { return painter.MeasureText(font, fontSize, s); };

    // With rich text off the whole string is one span without a colour, so tags appear as typed.
    std::vector<TextSpan> spans = supportRichText ? RichText::Parse(text) : std::vector<TextSpan>{{text, {}}};
    // There is at least one line from the start, so even an empty text has a preferred height of
    // one line.
    lines_.emplace_back();
    float contentEnd = 0;  // width up to the last non-space on the line
    auto place = [&](std::string_view piece, const std::optional<Color>& c, bool isSpace) {
        Line& line = lines_.back();
        if (isSpace && line.runs.empty()) return;  // a wrapped line does not start with spaces
        Run* last = line.runs.empty() ? nullptr : &line.runs.back();
        // Runs join when both use the text's own colour or both carry the same explicit one.
        bool sameColour = last && last->ownColor == !c.has_value() && (!c || last->color == *c);
        if (sameColour) {
            last->text.append(piece);
            // The joined text is measured as a whole, since its width need not equal the sum of
            // its pieces' widths.
            last->width = measure(last->text);
        } else {
            Run r;
            r.text = std::string(piece);
            r.ownColor = !c.has_value();
            if (c) r.color = *c;
            r.x = line.runs.empty() ? 0 : line.runs.back().x + line.runs.back().width;
            r.width = measure(r.text);
            line.runs.push_back(std::move(r));
        }
        float end = line.runs.back().x + line.runs.back().width;
        // Spaces advance the run but not contentEnd, so trailing ones do not shift centred or
        // right-aligned lines.
        if (!isSpace) contentEnd = end;
        line.width = contentEnd;
    };
    // Spaces where a line ends take no room and are not drawn.
    auto trimLine = [&] {
        auto& runs = lines_.back().runs;
        // A run of nothing but spaces is removed and the one before it is checked in turn, because
        // the spaces at a line's end may be spread over several colours.
        while (!runs.empty()) {
            std::string& t = runs.back().text;
            size_t keep = t.find_last_not_of(' ');
            if (keep == std::string::npos) {
                runs.pop_back();
                continue;
            }
            if (keep + 1 < t.size()) {
                t.erase(keep + 1);
                runs.back().width = measure(t);
            }
            break;
        }
    };
    auto newLine = [&] {
        // Trimming must come before the new line is added, as trimLine works on the last line.
        trimLine();
        lines_.emplace_back();
        contentEnd = 0;
    };
    // A width of zero or less means no wrapping; only '\n' then starts a line.
    bool wrap = maxWidth > 0;
    for (auto& span : spans) {
        std::string_view s = span.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            // Pieces are stretches of only spaces or of none, so "go  now" is placed as "go", two
            // spaces and "now".
            bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            std::string_view piece = s.substr(i, j - i);
            // A word breaks the line only if something is already on it, so one wider than the
            // rectangle is placed whole and sticks out. With a width of 100 and a line ending at
            // 70, a word of 35 reaches 105 and moves down.
            if (!space && wrap && !lines_.back().runs.empty()) {
                const Run& last = lines_.back().runs.back();
                // Fits when the line up to here plus the word stays inside the rectangle.
                if (last.x + last.width + measure(piece) > maxWidth + 0.01f) newLine();
            }
            place(piece, span.color, space);
            i = j;
        }
    }
    trimLine();
    return lines_;
}

float Text::preferredWidth() {
    float w = 0;
    // Width 0 turns wrapping off, so this is the widest line as broken by '\n' alone.
    for (auto& line : Layout(0)) w = std::max(w, line.width);
    return w;
}

float Text::preferredHeight() {
    float width = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (auto* rt = rectTransform()) width = rt->rect().width;
    // When the text overflows sideways or has no rectangle, the width stays 0 and only explicit
    // line breaks count.
    return static_cast<float>(Layout(width).size()) * lineHeight();
}

void Text::Paint(UiPainter& painter, float alpha) {
    Color base = FinalColor(alpha);
    if (base.a <= 0 || text.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect local = rt->rect();
    float wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? local.width : 0;
    const auto& lines = Layout(wrapWidth);
    UiPlacement p = Placement();
    float lh = lineHeight();
    float total = lh * static_cast<float>(lines.size());
    int a = static_cast<int>(alignment);
    // This needs TextAnchor numbered row by row from the upper left: 5 gives column 2 and row 1,
    // the middle right. For a height of 100 and a block of 40, the block's top is then at 100, 70
    // or 40 for upper, middle and lower.
    int column = a % 3, row = a / 3;
    // Everything below is in the element's units from its rectangle's bottom-left, scaled at the end.
    float top = row == 0 ? local.height : row == 1 ? (local.height + total) * 0.5f : total;
    TextDraw d;
    d.font = font;
    // The size is rounded to a whole number and kept at 1 or more, however small the scale.
    d.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * p.scale.y)));
    d.outline = outlineWidth * p.scale.y;
    d.outlineColor = Color{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * base.a};
    for (size_t i = 0; i < lines.size(); ++i) {
        float lineTop = top - lh * static_cast<float>(i);
        // The first line is drawn even if it does not fit; later ones stop once their bottom lies
        // more than half a unit below the rectangle. With height 50, line height 20 and upper
        // alignment, the third line would end at −10, so two are drawn.
        if (verticalOverflow == VerticalWrapMode::Truncate && i > 0 && lineTop - lh < -0.5f) break;
        const Line& line = lines[i];
        float x0 = column == 0   ? 0
                   : column == 1 ? (local.width - line.width) * 0.5f
                                 : local.width - line.width;
        for (auto& run : line.runs) {
            d.text = run.text;
            // A tagged run keeps its own colour but still fades with the element: alpha 0.5 under
            // a base alpha of 0.5 is drawn at 0.25.
            d.color =
                run.ownColor ? base : Color{run.color.r, run.color.g, run.color.b, run.color.a * base.a};
            d.topLeft = {p.rect.x + (x0 + run.x) * p.scale.x, p.rect.y + lineTop * p.scale.y};
            painter.DrawText(d);
        }
    }
}

}  // namespace wf
