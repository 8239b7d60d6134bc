#pragma once
// Sends analytics events to a collector address in batches (HTTP POST of a JSON array, one object
// per event, as in the local log) from its own thread, over one connection kept from post to
// post. The events of a run join the queue together, at the run's end (Flush). Its queue is
// bounded: when the collector fails for long, the oldest events are dropped first, and nothing
// else is lost. Failed batches are retried with a doubling back-off. Until the player's analytics
// switch is known the events are held; switched off, nothing is sent and the queue is emptied.

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpSession.h"
#include "services/analytics/EventLineQueue.h"
#include "services/analytics/EventSink.h"

namespace wf {

class EventCollector : public EventSink {
  public:
    static constexpr size_t kDefaultQueueBound = 5000;
    static constexpr size_t kBatchSize = 500;
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLongestRetrySeconds = 60.0f;
    static constexpr float kRequestTimeoutSeconds = 3.0f;
    // The posting thread's name, as tools (top -H, a debugger) show it.
    static constexpr const char* kThreadName = "wf-collector";

    enum class Consent { Unknown, Allowed, Refused };

    explicit EventCollector(std::string url, size_t queueBound = kDefaultQueueBound,
                            float firstRetrySeconds = kFirstRetrySeconds);
    ~EventCollector() override;

    void Write(std::string_view line) override;
    void Flush() override;
    void Stop() override;

    // Any thread.
    void SetConsent(Consent consent);
    // Main thread: the consent last set (only the main thread sets it).
    Consent consent() const { return consentSeen_; }
    size_t Queued();
    size_t Sent() const { return sent_; }
    size_t Dropped() const { return dropped_; }
    size_t FailedPosts() const { return failedPosts_; }

  private:
    void Run();

    std::string url_;
    size_t bound_;
    float firstRetry_;
    std::mutex mutex_;
    std::condition_variable wake_;
    EventLineQueue queue_;           // guarded by mutex_
    EventLineQueue::Run pending_;  // the delivery thread's: written since the last Flush
    Consent consent_ = Consent::Unknown;  // guarded by mutex_
    Consent consentSeen_ = Consent::Unknown;
    bool stop_ = false;
    std::atomic<size_t> sent_{0}, dropped_{0}, failedPosts_{0};
    HttpSession session_;  // the worker's: one connection kept from post to post
    std::thread worker_;
};

}  // namespace wf
