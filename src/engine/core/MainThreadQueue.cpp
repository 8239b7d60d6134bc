/*
 * Runs posted actions in order of arrival on the thread that calls Drain, with queued_ mirroring
 * the deque's length so that an idle call skips the lock.
 */
#include "engine/core/MainThreadQueue.h"

namespace wf {

MainThreadQueue& MainThreadQueue::Global() {
    static MainThreadQueue q;
    return q;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(action));
    queued_.store(tasks_.size(), std::memory_order_release);
}

void MainThreadQueue::Drain() {
    if (queued_.load(std::memory_order_acquire) == 0) return;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            queued_.store(tasks_.size(), std::memory_order_release);
        }
        // Runs with the lock released, so an action may call Post itself. Empty functions are
        // dropped, since calling one would throw.
        if (task) task();
    }
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace wf
