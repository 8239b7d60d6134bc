/*
 * Forwards tasks to the engine's global main-thread queue, so no instance is needed; empty
 * functions are dropped.
 */
#include "framework/core/DoOnMainThread.h"

#include "engine/core/MainThreadQueue.h"

namespace wf {

void DoOnMainThread::QueueOnMainThread(std::function<void()> task) {
    if (task) MainThreadQueue::Global().Post(std::move(task));
}

size_t DoOnMainThread::PendingCount() {
    return MainThreadQueue::Global().Pending();
}

}  // namespace wf
