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
    std::string ToJsonLine() const;
};

}  // namespace wf
