#include "engine/core/MainThreadQueue.h"

namespace wf {

MainThreadQueue& MainThreadQueue::Global() {
    static MainThreadQueue q;
    return q;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        if (task) task();
    }
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace wf
