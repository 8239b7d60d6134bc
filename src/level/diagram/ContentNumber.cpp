/*
 * Parses numbers with std::from_chars, which ignores the locale. Both parsers trim, drop one plus
 * sign and need the whole remaining text to be used up; out is written only on success.
 */
#include "level/diagram/ContentNumber.h"

#include <charconv>
#include <cmath>

namespace wf {

std::string_view ContentNumber::Trim(std::string_view text) {
    const char* ws = " \t\r\n\v\f";
    auto first = text.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(ws);
    return text.substr(first, last - first + 1);
}

namespace {
// "+5" becomes "5", while "+-5" and "++5" keep their plus so that from_chars refuses them.
std::string_view WithoutPlus(std::string_view t) {
    // from_chars refuses a leading "+", designers write one now and then.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') return t.substr(1);
    return t;
}
}  // namespace

bool ContentNumber::ParseDecimal(std::string_view text, float& out) {
    std::string_view t = WithoutPlus(Trim(text));
    if (t.empty()) return false;
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // "12px" stops at the "p" and fails the end test. The finite test is needed because from_chars
    // also accepts "inf" and "nan".
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ContentNumber::ParseWhole(std::string_view text, int& out) {
    std::string_view t = WithoutPlus(Trim(text));
    if (t.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc{} || end != t.data() + t.size()) return false;
    out = value;
    return true;
}

}  // namespace wf
