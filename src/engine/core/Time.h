#pragma once
// Game time (scaled, stopped at time scale 0) and real time for the frame being run.
// Headless runs use a fixed frame time for both, so a run repeats exactly.

#include <cstdint>

namespace wf {

namespace detail {
struct Clocks {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1;
    int64_t frame = 0;
};
}  // namespace detail

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // cap on game time per frame

    static float deltaTime() { return clocks_.delta; }                // scaled game time of this frame
    static float unscaledDeltaTime() { return clocks_.unscaledDelta; }  // real time of this frame
    static float time() { return clocks_.time; }  // game time since start, this frame's delta included
    static float unscaledTime() { return clocks_.unscaledTime; }  // real time since start, likewise
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return clocks_.scale; }
    static void SetTimeScale(float scale);
    static int64_t frameCount() { return clocks_.frame; }
    // Seconds of wall clock since the process started; for budgets inside one frame.
    static double WallClock();

    // Engine side: advances the clocks by one frame of realDelta seconds.
    static void BeginFrame(float realDelta);
    static void Reset();

private:
    static inline detail::Clocks clocks_;
};

}  // namespace wf
