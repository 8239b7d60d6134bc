#pragma once
// Where delivered analytics events end up (the local log, a collector). Sinks are called on the
// delivery thread, never on the main thread, one event at a time and in the order raised.

#include <string_view>

namespace wf {

class EventSink {
  public:
    virtual ~EventSink() = default;
    // One event as its JSON line (AnalyticsEvent::ToJsonLine), made once for every sink.
    virtual void Write(std::string_view line) = 0;
    // After a run of events: a good moment to push buffered lines out.
    virtual void Flush() {}
    // The program ends: finish quickly, waiting on nothing remote.
    virtual void Stop() {}
};

}  // namespace wf
