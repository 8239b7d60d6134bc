#pragma once
// Work for the main thread from any thread. The actions go on the engine's main-thread queue,
// which the engine drains at the start of every frame, so the program keeps a single lock.

#include <cstddef>
#include <functional>

#include "framework/core/FrameworkSingletonMono.h"

namespace wf {

class DoOnMainThread : public FrameworkSingletonMono<DoOnMainThread> {
  public:
    static constexpr const char* kTypeName = "DoOnMainThread";

    // Any thread: the action runs on the main thread at the start of the next frame (or later in
    // the current drain, when called from an action being run).
    static void QueueOnMainThread(std::function<void()> task);
    // Actions waiting to run.
    static size_t PendingCount();
    // Kept for start-up symmetry with the other services; the queue needs no set-up.
    void Initial() {}
};

}  // namespace wf
