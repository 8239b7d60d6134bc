#pragma once
// The delivery thread's memory of calls it has turned into lines. A call without parameters
// always becomes the same events (names, routes, rewritten names, parameter forms) and so the
// same lines but for their time: the game raises a few hundred such calls over and over (a
// level's moments, a race's), so each is built once and its lines, less the time, kept. Calls
// with parameters or made beforehand are built every time. Bounded: past kMaxCalls it starts over.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/EventCall.h"

namespace wf {

class EventLineCache {
  public:
    static constexpr size_t kMaxCalls = 4096;

    // The lines of call after their time field (AnalyticsEvent::AppendAfterTime), one per event,
    // in order. key: the call as packed (EventCallBuffer), empty for a call that is not to be kept.
    // The answer stays valid until the next call.
    const std::vector<std::string>& LinesAfterTime(std::string_view key, const EventCall& call);

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    void Build(const EventCall& call, std::vector<std::string>& lines);

    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> kept_;
    std::vector<std::string> once_;  // the lines of a call not kept
    std::vector<AnalyticsEvent> events_;
    std::vector<std::string> names_;
};

}  // namespace wf
