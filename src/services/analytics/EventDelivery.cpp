/*
 * Carries analytics calls from the thread that made the delivery to a worker thread, which turns
 * them into JSON lines and gives each line to the sinks in turn. Calls gather in staged_ without a
 * lock; HandOver moves the whole buffer into queue_ under mutex_, and Run swaps the queue out and
 * writes it unlocked. If calls still wait in staged_ when Run wakes, it asks for them through the
 * main-thread queue. Shutdown depends on the destructor's order: hand over, stop and join the
 * worker, then stop the sinks.
 */
#include "services/analytics/EventDelivery.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/BackgroundThread.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Paths.h"
#include "services/ServicesSettings.h"
#include "services/analytics/EventLineCache.h"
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
    // Stays valid after the move into sinks below, which passes on ownership without moving the
    // object itself; it lives as long as the delivery's sinks.
    EventCollector* collector = nullptr;
    if (const std::string& url = ServicesSettings::ANALYTICS_COLLECTOR_URL(); !url.empty()) {
        auto c = std::make_unique<EventCollector>(url);
        collector = c.get();
        sinks.push_back(std::move(c));
    }
    return std::make_unique<EventDelivery>(std::move(sinks), collector);
}

}  // namespace

EventDelivery& EventDelivery::MakeGlobal() {
    auto& slot = GlobalSlot();
    if (!slot) {
        slot = FromSettings();
        global_ = slot.get();
        // The last events of a run (a level's result just before quitting) still reach the log.
        static bool registered = false;
        // Registered after GlobalSlot's static exists, so at exit it runs before that static is
        // destroyed. Once is enough, as it acts on whatever delivery the slot holds by then.
        if (!registered) {
            registered = true;
            std::atexit([] { ReplaceGlobal(nullptr); });
        }
    }
    return *slot;
}

void EventDelivery::ReplaceGlobal(std::unique_ptr<EventDelivery> delivery) {
    global_ = nullptr;  // while the old one delivers what it holds, nothing new reaches it
    GlobalSlot() = std::move(delivery);
    global_ = GlobalSlot().get();
}

// The constructing thread becomes the main thread that staged_ belongs to. The worker starts last,
// once the buffers it shares have their room.
EventDelivery::EventDelivery(std::vector<std::unique_ptr<EventSink>> sinks, EventCollector* collector)
    : sinks_(std::move(sinks)), collector_(collector), mainThread_(std::this_thread::get_id()) {
    staged_.Reserve(EventCallBuffer::kReserveBytes);
    queue_.reserve(2 * kSpareBuffers);
    spare_.reserve(kSpareBuffers);
    worker_ = std::thread([this] {
        BecomeBackgroundThread(kThreadName);
        Run();
    });
}

EventDelivery::~EventDelivery() {
    if (std::this_thread::get_id() == mainThread_) HandOver(Wait::Yes);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& sink : sinks_) sink->Stop();
}

void EventDelivery::Deliver(EventCall&& call) {
    const int64_t timeMs = NowMs();
    if (!OnMainThread()) {
        std::lock_guard lock(mutex_);
        // The call becomes a buffer of its own, because staged_ is not locked and belongs to the
        // main thread. Nobody is woken for it.
        queue_.emplace_back().Add(timeMs, std::move(call));
        ++queued_;
        return;
    }
    staged_.Add(timeMs, std::move(call));
    Staged();
}

void EventDelivery::AskForWaitingCalls() {
    if (!waiting_.load(std::memory_order_relaxed) || asked_.exchange(true)) return;
    // At the next frame's start. The action finds whatever delivery is current by then.
    MainThreadQueue::Global().Post([] {
        if (!global_) return;
        global_->asked_ = false;
        global_->HandOver(Wait::No, true);
    });
}

void EventDelivery::HandOver(Wait wait, bool wakeNow) {
    if (staged_.empty()) return;
    bool wakeUp = false;
    {
        std::unique_lock lock(mutex_, std::defer_lock);
        if (wait == Wait::Yes)
            lock.lock();
        else if (!lock.try_lock())
            return;  // the calls stay: the next call, or the next asking, tries again
        // Cleared only once the lock is held: after a failed try_lock the flag stays set, so the
        // worker asks again at a later wake.
        waiting_.store(false, std::memory_order_relaxed);
        queued_ += staged_.size();
        queue_.push_back(std::move(staged_));
        if (!spare_.empty()) {
            staged_ = std::move(spare_.back());
            spare_.pop_back();
        }
        if (wakeNow) wakeAsked_ = true;
        // Three full buffers of 1024 calls make 3072 and let the worker sleep; the fourth reaches
        // 4096 and wakes it.
        wakeUp = wakeNow || queued_ >= kWakeBatch;
    }
    if (staged_.capacity() == 0) staged_.Reserve(EventCallBuffer::kReserveBytes);  // no spare came back yet
    if (wakeUp) wake_.notify_one();
}

void EventDelivery::Flush() {
    if (std::this_thread::get_id() == mainThread_) HandOver(Wait::Yes);
    std::unique_lock lock(mutex_);
    flushAsked_ = true;
    wake_.notify_one();
    // Both parts are needed: Run empties queue_ before it writes, and delivering_ stays above zero
    // until the sinks have been flushed. For the collector that means its lines are queued, not
    // yet posted.
    drained_.wait(lock, [&] { return queue_.empty() && delivering_ == 0; });
}

void EventDelivery::Run() {
    std::vector<Buffer> batch;  // swapped with the queue, so the queue keeps room made
    batch.reserve(2 * kSpareBuffers);
    EventLineCache lines;
    std::string line;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, std::chrono::milliseconds(kPeriodMs),
                       [&] { return stop_ || flushAsked_ || wakeAsked_ || queued_ >= kWakeBatch; });
        flushAsked_ = false;
        wakeAsked_ = false;
        if (!stop_) AskForWaitingCalls();
        // The stop takes effect only on an empty queue, so calls handed over before it are still
        // written.
        if (queue_.empty()) {
            if (stop_) break;
            continue;
        }
        batch.swap(queue_);
        delivering_ = queued_;
        queued_ = 0;
        lock.unlock();
        for (Buffer& buffer : batch) {
            buffer.Drain([&](const EventCall& call, std::string_view key) {
                for (const std::string& afterTime : lines.LinesAfterTime(key, call)) {
                    line.clear();
                    AnalyticsEvent::AppendTimeField(line, call.timeMs);
                    line += afterTime;
                    for (auto& sink : sinks_) sink->Write(line);
                }
            });
        }
        for (auto& sink : sinks_) sink->Flush();
        lock.lock();
        for (Buffer& buffer : batch)
            if (spare_.size() < kSpareBuffers)
                spare_.push_back(std::move(buffer));
        delivering_ = 0;
        drained_.notify_all();
        lock.unlock();
        batch.clear();  // the buffers past the spares are freed without the lock
        lock.lock();
    }
    drained_.notify_all();
}

}  // namespace wf
