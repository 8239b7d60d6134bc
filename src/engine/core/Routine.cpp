/*
 * Runs routines as chains of coroutines under one RoutineEntry per started routine. Start runs the
 * body at once up to its first wait; an awaitable writes that wait on the entry, and a later pass
 * that finds it over resumes the entry's leaf, the innermost coroutine. Awaiting a nested routine
 * moves the leaf down, and its end moves it back up. Stopping only marks an entry; Collect
 * destroys the frames later, so a routine may stop itself while it runs.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wf {
namespace {
// The scheduler constructed last. Current() dereferences it unchecked, so one must exist before
// that call.
RoutineScheduler* g_current = nullptr;

// The handle may be a nested child's. Children share the top-level entry, so a chain has one wait
// at a time.
void RecordWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until = 0) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return;
    e->wait = kind;
    e->until = until;
    e->waitFrame = Time::frameCount();
    e->predicate = nullptr;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    p.finished = true;
    if (p.continuation) {
        // The continuation is stored without its promise type. Restoring the type is valid because
        // only a Routine can await a Routine.
        if (p.entry) p.entry->leaf = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
        // Control passes straight to the parent, in the same pass. The child stays suspended at
        // its end until the Routine object holding it is destroyed.
        return p.continuation;
    }
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

// The exception ends here. A parent awaiting this routine is resumed as if the child had ended
// normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(Str("A routine stopped on an exception: ", ex.what()));
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
    finished = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->leaf = handle_;
    // Starts the child at once, with no frame in between.
    return handle_;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RecordWait(h, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RecordWait(h, WaitKind::EndOfFrame);
    if (g_current) g_current->NoteEndOfFrameWait();
}
void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RecordWait(h, WaitKind::GameSeconds, static_cast<double>(Time::time()) + seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RecordWait(h, WaitKind::RealSeconds, static_cast<double>(Time::unscaledTime()) + seconds);
}
void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RecordWait(h, WaitKind::Until);
    // Must follow RecordWait, which clears the predicate.
    if (h.promise().entry) h.promise().entry->predicate = predicate;
}

RoutineScheduler::RoutineScheduler() { g_current = this; }
RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed before g_current is cleared, so destructors of a routine's locals can
    // still reach the scheduler.
    StopEverything();
    Collect();
    if (g_current == this) g_current = nullptr;
}
RoutineScheduler& RoutineScheduler::Current() { return *g_current; }

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    // Ids count up from 1, so 0 means that nothing was started.
    if (!routine.handle_) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    // Lets StopAll skip the search for components that never ran a routine.
    owner.ranRoutine_ = true;
    entry->root = routine.handle_;
    entry->leaf = routine.handle_;
    // The entry owns the frame from here; without this the parameter's destructor would destroy it
    // too.
    routine.handle_ = {};
    entry->root.promise().entry = entry.get();
    // Refers to the heap object, so it stays valid when the routine starts others and entries_
    // grows.
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineId id = e.id;
    Resume(e);
    return id;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.wait = WaitKind::None;
    e.running = true;
    auto leaf = e.leaf;
    leaf.resume();
    e.running = false;
    // Also covers a routine that ended by an exception.
    if (e.root.promise().finished) e.done = true;
    if (e.cancelled) e.done = true;
    if (e.done) collect_ = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->done) e->cancelled = collect_ = true;
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (!owner.ranRoutine_) return;
    for (auto& e : entries_)
        if (e->owner == &owner && !e->done) e->cancelled = collect_ = true;
}

// Running entries are marked as well; Collect leaves them until they have suspended.
void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) e->cancelled = true;
    collect_ = true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->done && !e->cancelled; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->done && !e->cancelled; }));
}

void RoutineScheduler::ResumeFrameWaits() {
    const int64_t frame = Time::frameCount();
    const double gameNow = Time::time();
    const double realNow = Time::unscaledTime();
    // Entries started during this pass are appended and wait for the next one.
    const size_t n = entries_.size();
    // Indexed, since a resumed routine may start another and reallocate entries_. Nothing is
    // erased before Collect, so the indexes hold.
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.cancelled || e.running) continue;
        bool ready = false;
        switch (e.wait) {
            case WaitKind::NextFrame: ready = frame > e.waitFrame; break;
            // Seconds{1.5f} begun at time 2.0 ends at 3.5; the small margin absorbs rounding. The
            // frame test makes even a zero wait last until a later frame.
            case WaitKind::GameSeconds: ready = frame > e.waitFrame && gameNow >= e.until - 1e-6; break;
            case WaitKind::RealSeconds: ready = frame > e.waitFrame && realNow >= e.until - 1e-6; break;
            // No frame test here: a predicate that turns true may resume its routine in the frame
            // the wait began.
            case WaitKind::Until: ready = e.predicate && e.predicate(); break;
            default: break;
        }
        if (ready) Resume(e);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Waits begun during this pass are for the next frame's; they note themselves again.
    if (!std::exchange(endOfFrameWaits_, false)) {
        Collect();
        return;
    }
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.cancelled || e.running) continue;
        if (e.wait == WaitKind::EndOfFrame) Resume(e);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (!collect_) return;
    // Cleared before the walk, because the walk can set it again: for a running entry, or when a
    // destroyed frame's locals stop another routine.
    collect_ = false;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [this](const std::unique_ptr<RoutineEntry>& e) {
        if (!(e->done || e->cancelled)) return false;
        if (e->running) {
            collect_ = true;  // it goes once it has stopped running
            return false;
        }
        e->root.destroy();  // destroys awaited children held in its frame too
        return true;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace wf
