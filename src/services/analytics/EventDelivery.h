#pragma once
// Hands analytics events from the main thread to the sinks (the local log, the collector) on one
// delivery thread, so raising an event costs the frame a queue append and nothing more. Built
// from the settings on first use: the log in the data folder, and a collector when its address is
// set. The events still queued are delivered before the program ends.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/EventCollector.h"
#include "services/analytics/EventSink.h"

namespace wf {

class EventDelivery {
  public:
    // The delivery thread wakes when this many events wait, else on its own every kPeriodMs: the
    // main thread never pays for a wake-up call.
    static constexpr size_t kWakeBatch = 256;
    static constexpr int kPeriodMs = 20;

    // The program's delivery, made on first use from ServicesSettings and the data folder.
    static EventDelivery& Global();

    explicit EventDelivery(std::vector<std::unique_ptr<EventSink>> sinks, EventCollector* collector = nullptr);
    ~EventDelivery();  // delivers what is queued, then stops the sinks
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Main thread: stamps the time and queues the event.
    void Deliver(const char* target, std::string name, EventData params = {});
    // Blocks until everything queued so far has reached the sinks (tests, shutdown).
    void Flush();
    // The collector, when one is configured (for the player's analytics switch); nullptr otherwise.
    EventCollector* collector() const { return collector_; }
    // Tests: replaces the global delivery's sinks (the old ones are flushed and stopped).
    static void ReplaceGlobal(std::unique_ptr<EventDelivery> delivery);

  private:
    void Run();

    std::vector<std::unique_ptr<EventSink>> sinks_;
    EventCollector* collector_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::vector<AnalyticsEvent> queue_;
    size_t delivering_ = 0;  // events taken from the queue and not yet written
    bool stop_ = false;
    bool flushAsked_ = false;
    std::thread worker_;
};

}  // namespace wf
