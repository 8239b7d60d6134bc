#pragma once
// Colour markup in interface texts: "<color=#RRGGBB>…</color>", "#RRGGBBAA", and named colours
// ("<color=yellow>"). Tags nest. A colour left open runs to the end of the text; a closing tag with
// nothing open and any tag we do not read (a misspelt name) are shown as typed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace wf {

struct TextSpan {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    bool operator==(const TextSpan&) const = default;
};

class RichText {
  public:
    // Splits marked-up text into runs of one colour; neighbouring runs of equal colour are merged.
    static std::vector<TextSpan> Parse(std::string_view text);
    // The text without its markup.
    static std::string Strip(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name; nullopt when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
    // "RRGGBB" of a colour, upper case, as the coloured-word effects write it.
    static std::string ToHexRGB(Color color);
};

}  // namespace wf
