#pragma once
// Routines: C++20 coroutines that wait across frames.
//
//   Routine Cat::Leave() {
//       co_await Seconds{1.5f};       // game time
//       co_await NextFrame{};
//       co_await Until{[&] { return landed; }};
//       co_await WalkOut();           // a nested routine, resumed when it ends
//   }
//
// A routine belongs to the component that started it and stops when that component is destroyed
// or its object deactivated. Waits resume in the frame order: NextFrame, Seconds, RealSeconds and
// Until after Update; EndOfFrame after drawing.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wf {

class Component;
struct RoutineEntry;

using RoutineId = uint64_t;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;            // the top-level record this routine runs under
        std::coroutine_handle<> continuation;     // parent routine awaiting this one
        bool finished = false;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    std::coroutine_handle<promise_type> handle_;
};

// Awaitables. Each records its wait on the routine's top-level entry.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<Routine::promise_type> leaf;  // innermost running child
    WaitKind wait = WaitKind::None;
    double until = 0;  // game or real time at which a timed wait ends
    int64_t waitFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool cancelled = false;
    bool done = false;
};

// Owns every running routine. The engine drives the two resume passes each frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler& Current();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Resumes routines waiting for the next frame, game or real seconds, or a predicate.
    void ResumeFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    // Engine side: a routine now waits for the end of the frame.
    void NoteEndOfFrameWait() { endOfFrameWaits_ = true; }

private:
    void Resume(RoutineEntry& e);
    // Drops finished and stopped routines, when any may be there.
    void Collect();
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    RoutineId nextId_ = 1;
    bool collect_ = false;          // a routine finished or was stopped since the last collect
    bool endOfFrameWaits_ = false;  // a routine began waiting for the end of a frame since the last pass
};

}  // namespace wf
