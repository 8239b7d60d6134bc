#include "engine/ui/UiPainter.h"

namespace wf {

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Without a renderer every glyph is half the size wide, so layout stays repeatable headless.
float UiPainter::MeasureText(std::string_view /*font*/, int size, std::string_view text) {
    return static_cast<float>(Utf8Length(text)) * static_cast<float>(size) * 0.5f;
}

float UiPainter::LineHeight(std::string_view /*font*/, int size) {
    return static_cast<float>(size) * 1.2f;
}

}  // namespace wf
