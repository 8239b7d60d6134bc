#pragma once
// Game time (scaled, stopped at time scale 0) and real time for the frame being run.
// Headless runs use a fixed frame time for both, so a run repeats exactly.

#include <cstdint>

namespace wf {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // cap on game time per frame

    static float deltaTime();          // scaled game time of this frame
    static float unscaledDeltaTime();  // real time of this frame
    static float time();               // game time since start, this frame's delta included
    static float unscaledTime();       // real time since start, this frame's delta included
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    // Seconds of wall clock since the process started; for budgets inside one frame.
    static double WallClock();

    // Engine side: advances the clocks by one frame of realDelta seconds.
    static void BeginFrame(float realDelta);
    static void Reset();
};

}  // namespace wf
