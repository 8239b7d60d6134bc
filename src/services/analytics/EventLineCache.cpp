/*
 * Looks a call up by its packed key and expands it into events and lines only on a miss.
 */
#include "services/analytics/EventLineCache.h"

namespace wf {

void EventLineCache::Build(const EventCall& call, std::vector<std::string>& lines) {
    lines.clear();
    events_.clear();
    call.Expand(events_, names_);
    for (const AnalyticsEvent& event : events_) event.AppendAfterTime(lines.emplace_back());
}

const std::vector<std::string>& EventLineCache::LinesAfterTime(std::string_view key, const EventCall& call) {
    if (key.empty()) {
        Build(call, once_);
        return once_;
    }
    if (auto found = kept_.find(key); found != kept_.end()) return found->second;
    // Clearing frees the lines handed out earlier, which is why an answer holds only until the
    // next call.
    if (kept_.size() >= kMaxCalls) kept_.clear();
    std::vector<std::string>& lines = kept_[std::string(key)];
    Build(call, lines);
    return lines;
}

}  // namespace wf
