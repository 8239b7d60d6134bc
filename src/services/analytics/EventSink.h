#pragma once
// Where delivered analytics events end up (the local log, a collector). Sinks are called on the
// delivery thread, never on the main thread, one event at a time and in the order raised.

#include "services/analytics/AnalyticsEvent.h"

namespace wf {

class EventSink {
  public:
    virtual ~EventSink() = default;
    // line is event.ToJsonLine(), made once for every sink.
    virtual void Write(const AnalyticsEvent& event, const std::string& line) = 0;
    // After a run of events: a good moment to push buffered lines out.
    virtual void Flush() {}
    // The program ends: finish quickly, waiting on nothing remote.
    virtual void Stop() {}
};

}  // namespace wf
