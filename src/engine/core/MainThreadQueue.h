#pragma once
// Work handed to the main thread from any thread; drained once a frame. The lock is held only
// while one action is appended or taken, never while an action runs, and not at all by a frame
// that finds nothing queued.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace wf {

class MainThreadQueue {
public:
    static MainThreadQueue& Global();
    // Any thread.
    void Post(std::function<void()> action);
    // Main thread: runs queued actions until none is left (ones queued meanwhile run too).
    void Drain();
    size_t Pending();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    // The length of tasks_, readable without the lock: most frames find nothing queued.
    std::atomic<size_t> queued_{0};
};

}  // namespace wf
