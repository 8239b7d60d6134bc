#pragma once
// Hands analytics calls from the main thread to the sinks (the local log, the collector) on one
// delivery thread, so raising an event costs the frame a time stamp and a few bytes packed into a
// buffer (EventCallBuffer) that no other thread touches. The packed bytes are handed over when
// kCapacity calls are in, or when the delivery thread, waking on its own, finds calls waiting
// (it asks through the main-thread queue, so they go at the next frame's start): the buffer
// joins the queue under a lock, and the main thread goes on packing into one the delivery thread
// has emptied before. So the frames seldom take the lock, and while the delivery thread keeps up
// nothing is allocated or copied on the way.
// The delivery thread builds the events and their JSON lines (a call it has seen before from
// what it kept of it: EventLineCache) and writes them. Built from the settings on first use: the
// log in the data folder, and a collector when its address is set. The events still queued are
// delivered before the program ends.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "services/analytics/EventCall.h"
#include "services/analytics/EventCallBuffer.h"
#include "services/analytics/EventCollector.h"
#include "services/analytics/EventSink.h"

namespace wf {

class EventDelivery {
  public:
    // The delivery thread wakes on its own every kPeriodMs, or when the main thread has handed over
    // kWakeBatch calls since it last ran: so it wakes seldom and does much each time, and the main
    // thread seldom pays for a wake-up call. The main thread hands over kCapacity calls at once and
    // goes on packing; fewer wait until the delivery thread wakes and asks for them, so an event
    // reaches the sinks at most about two periods after it was raised. Up to kSpareBuffers
    // emptied buffers are kept to take later calls (enough for those handed over between wakes).
    static constexpr size_t kWakeBatch = 4096;
    static constexpr size_t kCapacity = 1024;
    static constexpr size_t kSpareBuffers = 8;
    static constexpr int kPeriodMs = 100;
    // The delivery thread's name, as tools (top -H, a debugger) show it.
    static constexpr const char* kThreadName = "wf-events";

    // The program's delivery, made on first use from ServicesSettings and the data folder.
    static EventDelivery& Global() { return global_ ? *global_ : MakeGlobal(); }

    explicit EventDelivery(std::vector<std::unique_ptr<EventSink>> sinks, EventCollector* collector = nullptr);
    ~EventDelivery();  // delivers what is queued, then stops the sinks
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Main thread: stamps the time and queues the call. (From another thread the call is queued
    // under the lock, and may then come before calls the main thread has not handed over yet.)
    void Deliver(EventCall&& call);
    // Main thread, the usual calls: packed at once as they are given, with no EventCall made (from
    // another thread they go as Deliver does).
    void DeliverBuilt(EventCall::NameBuilder builder, ANALYTIC_MODULE type, const char* text, int a, int b,
                      uint8_t flags) {
        if (!OnMainThread()) return Deliver(EventCall(builder, type, text, a, b, flags));
        staged_.AddBuilt(NowMs(), builder, type, text, a, b, flags);
        Staged();
    }
    void DeliverNamed(std::string_view name, ANALYTIC_MODULE type) {
        if (!OnMainThread()) return Deliver(EventCall(name, type));
        staged_.AddNamed(NowMs(), name, type);
        Staged();
    }
    // An event already made for one back-end.
    void Deliver(const char* target, std::string name, EventData params = {}) {
        Deliver(EventCall::Made(target, std::move(name), std::move(params)));
    }
    // Main thread: blocks until everything queued so far has reached the sinks (tests, shutdown).
    void Flush();
    // The collector, when one is configured (for the player's analytics switch); nullptr otherwise.
    EventCollector* collector() const { return collector_; }
    // Tests: replaces the global delivery's sinks (the old ones are flushed and stopped).
    static void ReplaceGlobal(std::unique_ptr<EventDelivery> delivery);

  private:
    static EventDelivery& MakeGlobal();
    // The coarse wall clock in milliseconds (a few milliseconds fine) costs a sixth of the precise
    // one, and the events of one frame are a burst anyway.
    static int64_t NowMs() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Main thread, after a call was staged: a full buffer goes at once, else when the delivery
    // thread asks.
    void Staged() {
        if (staged_.size() >= kCapacity)
            HandOver(Wait::No);  // (else the buffer grows and the next call tries again)
        else if (staged_.size() == 1)
            waiting_.store(true, std::memory_order_relaxed);
    }
    void Run();
    // Main thread: the calls raised since the last hand-over go to the delivery thread. A frame
    // never waits for the lock (the delivery thread runs at the lowest priority and may be held
    // off while it has it): when it is taken, the calls stay until the next call or the next asking.
    // wakeNow: the delivery thread is to write them at once (it asked for them).
    enum class Wait { No, Yes };
    void HandOver(Wait wait, bool wakeNow = false);
    // Delivery thread: when calls wait on the main thread, asks for them at the next frame's start.
    void AskForWaitingCalls();

    static inline EventDelivery* global_ = nullptr;  // the global slot's delivery, read without a call

    std::vector<std::unique_ptr<EventSink>> sinks_;
    EventCollector* collector_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::thread::id mainThread_;  // the thread that made the delivery
    using Buffer = EventCallBuffer;
    Buffer staged_;                     // main thread only: not handed over yet
    std::atomic<bool> waiting_{false};  // staged_ holds calls (set by the main thread)
    std::atomic<bool> asked_{false};    // the delivery thread asked for them and was not answered yet
    std::vector<Buffer> queue_;    // guarded by mutex_: handed over, oldest first
    std::vector<Buffer> spare_;    // guarded by mutex_: emptied, to be filled again
    size_t queued_ = 0;            // guarded by mutex_: the calls in queue_
    size_t delivering_ = 0;        // calls taken from the queue and not yet written
    bool stop_ = false;
    bool flushAsked_ = false;
    bool wakeAsked_ = false;
    std::thread worker_;
};

}  // namespace wf
