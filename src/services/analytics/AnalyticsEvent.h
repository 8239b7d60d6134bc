#pragma once
// One event as a back-end receives it: when, which back-end, its name and parameters.

#include <cstdint>
#include <string>

#include "services/analytics/EventData.h"

namespace wf {

struct AnalyticsEvent {
    int64_t timeMs = 0;          // wall clock, milliseconds since 1970 (UTC)
    const char* target = "";     // "Engine", "Firebase", "AppsFlyer" or "AppsFlyerRevenue"
    std::string name;
    EventData params;

    // One JSON object on one line: {"time": "...Z", "target": ..., "name": ..., "params": {...}}.
    // Bytes that are not UTF-8 become U+FFFD, so a bad byte never stops a line.
    std::string ToJsonLine() const;
    // The same, appended to out (the delivery thread reuses one buffer).
    void AppendJsonLine(std::string& out) const;
    // The line in its two parts: the opening with the time, and the rest, which does not change
    // with the time (so the rest of a repeated event can be kept and reused).
    static void AppendTimeField(std::string& out, int64_t timeMs);
    void AppendAfterTime(std::string& out) const;
};

}  // namespace wf
