/*
 * Compares the JSON line an AnalyticsEvent writes with what nlohmann::json writes for the same
 * event, character for character. LibraryLine builds the reference and AfterTime cuts the time
 * stamp off the tested line, so one comparison covers escaping, number formats and key order. The
 * time stamp has its own test, which parses the line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsEvent.h"

namespace wf {
namespace {

// The line as a JSON library writes the same event (bad bytes replaced), for comparison.
std::string LibraryLine(const AnalyticsEvent& e) {
    // The ordered type keeps keys as they were added; the plain one would sort them and the texts
    // would differ.
    nlohmann::ordered_json j;
    j["target"] = e.target;
    j["name"] = e.name;
    // Starting from an object makes an event without parameters write {} and not null. Nothing may
    // be added to j after this, since that could move what p refers to.
    auto& p = j["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : e.params)
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    p[key] = nullptr;
                else
                    p[key] = v;
            },
            value);
    // No indentation, UTF-8 left unescaped, and bad bytes replaced where the default would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Everything after the time stamp, which the library comparison leaves out.
std::string AfterTime(const std::string& line) { return "{" + line.substr(line.find("\"target\"")); }

TEST(AnalyticsEvent, TheLineIsWhatAJsonLibraryWritesForTheSameEvent) {
    // Besides quotes and control characters there are broken UTF-8 sequences: a stray byte, a cut
    // one, an overlong form, a surrogate and a value past the last code point. The replacements
    // must match in number and place.
    for (const std::string name : {"plain", "quote\" and \\ back", "controls \x01\x1f\n\t\r\b\f", "é ✓ 🐱",
                                   "lone \xff byte", "cut short \xe2\x82", "overlong \xc0\x80", "surrogate \xed\xa0\x80.",
                                   "past the last \xf4\x90\x80\x80.", "\x7f"}) {
        SCOPED_TRACE(name);
        const AnalyticsEvent e{0, "Firebase", name, {}};
        EXPECT_EQ(AfterTime(e.ToJsonLine()), LibraryLine(e));
    }
    EventData params;
    // Chosen around the change between plain and exponent form, the ends of the range, negative
    // zero and digits that need full precision. The library writes NaN as null.
    for (double d : {0.25, 1.1, 100.0, 1e20, 1e-5, 0.0001, 123456789012345678.0, -0.0, 1e15, 1e16, 999999999999999.0,
                     5e-324, std::numeric_limits<double>::max(), 0.1 + 0.2, -3.5e-7, std::nan("")})
        params.emplace_back("d" + std::to_string(params.size()), d);
    params.emplace_back("float", 0.1f);
    params.emplace_back("int", -7);
    params.emplace_back("long", std::numeric_limits<long long>::min());
    params.emplace_back("bool", false);
    params.emplace_back("none", std::monostate{});
    params.emplace_back("text", std::string("Vex"));
    params.emplace_back("int", 8);  // a key given again keeps its place and takes the last value
    const AnalyticsEvent e{0, "AppsFlyer", "values", params};
    EXPECT_EQ(AfterTime(e.ToJsonLine()), LibraryLine(e));
}

TEST(AnalyticsEvent, TheTimeIsUtcWithMilliseconds) {
    for (const auto& [ms, text] : std::vector<std::pair<int64_t, std::string>>{
             {1766700000123, "2025-12-25T22:00:00.123Z"}, {1766700000007, "2025-12-25T22:00:00.007Z"}, {0, "1970-01-01T00:00:00.000Z"}}) {
        const AnalyticsEvent e{ms, "Engine", "x", {}};
        EXPECT_EQ(nlohmann::json::parse(e.ToJsonLine())["time"], text);
    }
}

}  // namespace
}  // namespace wf
