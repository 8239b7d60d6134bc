#include "services/analytics/EventDelivery.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Paths.h"
#include "services/ServicesSettings.h"
#include "services/analytics/EventLogFile.h"

namespace wf {
namespace {

std::unique_ptr<EventDelivery>& GlobalSlot() {
    static std::unique_ptr<EventDelivery> slot;
    return slot;
}

std::unique_ptr<EventDelivery> FromSettings() {
    std::vector<std::unique_ptr<EventSink>> sinks;
    sinks.push_back(std::make_unique<EventLogFile>(Paths::DataDir() / EventLogFile::kFileName));
    EventCollector* collector = nullptr;
    if (const std::string& url = ServicesSettings::ANALYTICS_COLLECTOR_URL(); !url.empty()) {
        auto c = std::make_unique<EventCollector>(url);
        collector = c.get();
        sinks.push_back(std::move(c));
    }
    return std::make_unique<EventDelivery>(std::move(sinks), collector);
}

}  // namespace

EventDelivery& EventDelivery::Global() {
    auto& slot = GlobalSlot();
    if (!slot) {
        slot = FromSettings();
        // The last events of a run (a level's result just before quitting) still reach the log.
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit([] { GlobalSlot().reset(); });
        }
    }
    return *slot;
}

void EventDelivery::ReplaceGlobal(std::unique_ptr<EventDelivery> delivery) {
    GlobalSlot() = std::move(delivery);
}

EventDelivery::EventDelivery(std::vector<std::unique_ptr<EventSink>> sinks, EventCollector* collector)
    : sinks_(std::move(sinks)), collector_(collector) {
    queue_.reserve(256);
    worker_ = std::thread([this] { Run(); });
}

EventDelivery::~EventDelivery() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& sink : sinks_) sink->Stop();
}

void EventDelivery::Deliver(const char* target, std::string name, EventData params) {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(AnalyticsEvent{now, target, std::move(name), std::move(params)});
        full = queue_.size() == kWakeBatch;
    }
    if (full) wake_.notify_one();
}

void EventDelivery::Flush() {
    std::unique_lock lock(mutex_);
    flushAsked_ = true;
    wake_.notify_one();
    drained_.wait(lock, [&] { return queue_.empty() && delivering_ == 0; });
}

void EventDelivery::Run() {
    std::vector<AnalyticsEvent> batch;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, std::chrono::milliseconds(kPeriodMs),
                       [&] { return stop_ || flushAsked_ || queue_.size() >= kWakeBatch; });
        flushAsked_ = false;
        if (queue_.empty()) {
            if (stop_) break;
            continue;
        }
        batch.swap(queue_);
        delivering_ = batch.size();
        lock.unlock();
        for (const AnalyticsEvent& event : batch) {
            const std::string line = event.ToJsonLine();
            for (auto& sink : sinks_) sink->Write(event, line);
        }
        for (auto& sink : sinks_) sink->Flush();
        batch.clear();
        lock.lock();
        delivering_ = 0;
        drained_.notify_all();
    }
    drained_.notify_all();
}

}  // namespace wf
