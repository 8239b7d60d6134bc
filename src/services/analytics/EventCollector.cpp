#include "services/analytics/EventCollector.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/BackgroundThread.h"
#include "engine/net/HttpClient.h"

namespace wf {

EventCollector::EventCollector(std::string url, size_t queueBound, float firstRetrySeconds)
    : url_(std::move(url)), bound_(std::max<size_t>(1, queueBound)), firstRetry_(firstRetrySeconds) {
    worker_ = std::thread([this] {
        BecomeBackgroundThread(kThreadName);
        Run();
    });
}

EventCollector::~EventCollector() {
    Stop();
}

void EventCollector::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void EventCollector::SetConsent(Consent consent) {
    consentSeen_ = consent;
    {
        std::lock_guard lock(mutex_);
        consent_ = consent;
        if (consent == Consent::Refused) queue_.clear();
    }
    wake_.notify_all();
}

size_t EventCollector::Queued() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void EventCollector::Write(std::string_view line) {
    pending_.Add(line);
}

void EventCollector::Flush() {
    // Once a run of events is in, they join the queue together (one lock for the run) and go out
    // together, not one post for the first of them.
    EventLineQueue::Run next;
    next.ReserveLike(pending_);
    bool wakeUp = false;
    {
        std::lock_guard lock(mutex_);
        if (consent_ != Consent::Refused && !stop_) dropped_ += queue_.Push(std::move(pending_), bound_);
        wakeUp = consent_ == Consent::Allowed && !queue_.empty();
    }
    pending_ = std::move(next);
    if (wakeUp) wake_.notify_all();
}

void EventCollector::Run() {
    float retry = 0;  // seconds to wait before the next post; 0 after a success
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (consent_ != Consent::Allowed || queue_.empty()) {
            wake_.wait(lock, [&] { return stop_ || (consent_ == Consent::Allowed && !queue_.empty()); });
            continue;
        }
        if (retry > 0) {
            // A consent change or the stop ends the back-off early; new events do not.
            const Consent before = consent_;
            wake_.wait_for(lock, std::chrono::duration<float>(retry), [&] { return stop_ || consent_ != before; });
            if (stop_ || consent_ != Consent::Allowed || queue_.empty()) continue;
        }
        const size_t n = std::min(kBatchSize, queue_.size());
        std::string body;
        const uint64_t pastLast = queue_.Batch(n, body);
        lock.unlock();
        HttpRequest post;
        post.url = url_;
        post.method = "POST";
        post.body = std::move(body);
        post.timeoutSeconds = kRequestTimeoutSeconds;
        post.maxBodyBytes = 64u << 10;  // the collector's answer is not read
        const bool ok = HttpClient::Global().SendBlocking(post, session_).ok;
        lock.lock();
        if (ok) {
            // Some of the batch may have been dropped meanwhile, never anything after it.
            queue_.DropBefore(pastLast);
            sent_ += n;
            retry = 0;
        } else {
            ++failedPosts_;
            retry = retry <= 0 ? firstRetry_ : std::min(kLongestRetrySeconds, retry * 2);
        }
    }
}

}  // namespace wf
