/*
 * Splits a dotted version text into numbers, refusing the whole text when one part does not fit.
 */
#include "services/config/ConfigByVersion.h"

#include <charconv>

namespace wf {

std::optional<std::vector<int>> ParseAppVersion(const std::string& text) {
    std::vector<int> parts;
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        int n = 0;
        auto [next, ec] = std::from_chars(p, end, n);
        // An empty part, as in "1." or "1..2", and a number too large for int both end here.
        if (ec != std::errc{} || n < 0) return std::nullopt;
        parts.push_back(n);
        if (next == end) break;
        if (*next != '.') return std::nullopt;
        p = next + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace wf
