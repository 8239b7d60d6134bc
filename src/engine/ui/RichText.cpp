/*
 * Turns a string with colour tags into runs of text that each carry one colour, or none where the
 * text's own colour applies. Parse walks the string once, keeps the open colours on a stack and
 * hands each stretch between tags to Append with the colour then on top. ParseColor decides
 * whether a tag's value can be read, and Strip simply joins the runs that Parse returns.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace wf {

namespace {

struct Named {
    const char* name;
    unsigned rgb;
};
// The names designers use in texts, with the values the markup has always given them.
constexpr Named kNames[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Gives −1 for anything but a hex digit, which makes ParseColor reject the whole value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color FromRgb(unsigned rgb, unsigned a = 255) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, static_cast<float>(a) / 255.0f};
}

// Dropping empty pieces lets adjacent tags leave no empty run behind, so
// "<color=red>a</color><color=red>b</color>" ends up as the single run "ab".
void Append(std::vector<TextSpan>& out, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!out.empty() && out.back().color == color)
        out.back().text.append(text);
    else
        out.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // The size check keeps a lone quote mark from being taken for both ends of a pair.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned value = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
        }
        // With eight digits the alpha is the lowest byte: #FF000080 splits into rgb 0xFF0000 and
        // alpha 0x80, about 0.5.
        return hex.size() == 6 ? FromRgb(value) : FromRgb(value >> 8, value & 0xff);
    }
    std::string lower(v);
    // The parameter is unsigned char because tolower is undefined for negative values, which plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (auto& n : kNames)
        if (lower == n.name) return FromRgb(n.rgb);
    return std::nullopt;
}

std::string RichText::ToHexRGB(Color c) {
    auto channel = [](float f) {
        return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    // Channels are clamped to 0–255, so six digits and the terminator fit.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}

std::vector<TextSpan> RichText::Parse(std::string_view text) {
    std::vector<TextSpan> out;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    size_t i = 0, plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        // Without a further '>' no later tag can be complete, so the rest goes out as plain text
        // after the loop.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool taken = false;
        if (tag.size() > 6 && tag.substr(0, 6) == "color=") {
            if (auto c = ParseColor(tag.substr(6))) {
                // The text before the tag must be flushed before the stack changes, or it would
                // take the new colour.
                Append(out, text.substr(plainStart, i - plainStart), current());
                stack.push_back(*c);
                taken = true;
            }
        } else if (tag == "/color" && !stack.empty()) {
            Append(out, text.substr(plainStart, i - plainStart), current());
            stack.pop_back();
            taken = true;
        }
        if (taken) {
            i = close + 1;
            plainStart = i;
        } else {
            // Stepping one character instead of past the '>' still finds a tag that starts inside
            // the unread one, as in "a<b<color=red>c".
            ++i;  // not markup we read: shown as typed
        }
    }
    Append(out, text.substr(plainStart), current());
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string s;
    for (auto& span : Parse(text)) s += span.text;
    return s;
}

}  // namespace wf
