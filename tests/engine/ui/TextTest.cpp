/*
 * Checks how colour markup is split into spans and how a label wraps and measures its text. The
 * parser cases run from a table without an engine, while the layout test puts a Text on a canvas.
 * The two meet in the layout, where the tags take no width but a span boundary still splits a line
 * into separate runs.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace wf::test {

TEST(RichText, SplitsColouredSpans) {
    const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* markup;
        std::vector<TextSpan> spans;
    };
    // An empty second field means the span has no colour. Closing a nested tag returns to the
    // outer colour, so z is red again, and an alpha of 80 hex is 128 / 255.
    for (auto& [markup, spans] : std::vector<Case>{
             {"plain", {{"plain", {}}}},
             {"a <color=#FF0000>red</color> b", {{"a ", {}}, {"red", red}, {" b", {}}}},
             {"<color=yellow>Warn</color>", {{"Warn", yellow}}},
             {"<color=#00ff0080>half</color>", {{"half", Color{0, 1, 0, 128.0f / 255}}}},
             {"<color=red>x<color=#00FF00>y</color>z</color>", {{"x", red}, {"y", green}, {"z", red}}},
             // Left open, the colour runs to the end.
             {"ok <color=red>broken", {{"ok ", {}}, {"broken", red}}},
             // Markup we do not read shows as typed, and so does a closing tag with nothing open.
             {"<color=nope>x</color>", {{"<color=nope>x</color>", {}}}},
             {"a</color>b <b", {{"a</color>b <b", {}}}},
             {"<color=#12345>x", {{"<color=#12345>x", {}}}},
         }) {
        SCOPED_TRACE(markup);
        auto got = RichText::Parse(markup);
        // Stops here on a mismatch, because the loop indexes the result by the expected size.
        ASSERT_EQ(got.size(), spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(got[i].text, spans[i].text);
            // Both must agree on having a colour before either one is read below.
            ASSERT_EQ(got[i].color.has_value(), spans[i].color.has_value());
            if (spans[i].color) {
                EXPECT_NEAR(got[i].color->r, spans[i].color->r, 1e-3f);
                EXPECT_NEAR(got[i].color->g, spans[i].color->g, 1e-3f);
                EXPECT_NEAR(got[i].color->b, spans[i].color->b, 1e-3f);
                EXPECT_NEAR(got[i].color->a, spans[i].color->a, 1e-3f);
            }
        }
    }
    // Half of 255 is 127.5, which rounds up to 128, or 80 hex. Alpha is left out.
    EXPECT_EQ(RichText::ToHexRGB({1, 0.5f, 0, 1}), "FF8000");
}

using TextLayout = UiFixture;

// Headless, every glyph is half the font size wide: at size 40 a letter is 20 pixels.
TEST_F(TextLayout, WrapsAtSpacesAndMeasuresThePreferredWidth) {
    auto* rt = Box("Label", canvasObject, {540, 960}, {170, 200});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->text = "<color=red>ab</color>cd efg hi";
    EXPECT_NEAR(text->preferredWidth(), 220, 0.01f);  // "abcd efg hi" is 11 glyphs
    // "abcd efg" is 8 glyphs, 160 pixels, and fits in 170; with " hi" it would be 220. The space
    // at the break belongs to neither line.
    const auto& lines = text->Layout(170);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "ab");
    EXPECT_FALSE(lines[0].runs[0].ownColor);
    EXPECT_EQ(lines[0].runs[1].text, "cd efg");
    // The second run starts after the two glyphs of "ab", 2 * 20 pixels in.
    EXPECT_NEAR(lines[0].runs[1].x, 40, 0.01f);
    EXPECT_NEAR(lines[0].width, 160, 0.01f);
    EXPECT_EQ(lines[1].runs[0].text, "hi");
    // Each line is 48 high, 1.2 times the font size, and the text wraps to two lines in the
    // 170-wide box.
    EXPECT_NEAR(text->preferredHeight(), 2 * 48, 0.01f);
    text->text = "one\ntwo";
    // The newline makes the break here, as neither word has a space to wrap at.
    EXPECT_EQ(text->Layout(0).size(), 2u);
}

}  // namespace wf::test
