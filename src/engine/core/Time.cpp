#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace wf {
namespace {
struct Clocks {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1;
    int64_t frame = 0;
};
Clocks& C() {
    static Clocks c;
    return c;
}
const auto kStart = std::chrono::steady_clock::now();
}  // namespace

float Time::deltaTime() { return C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::time() { return C().time; }
float Time::unscaledTime() { return C().unscaledTime; }
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return C().frame; }

double Time::WallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::BeginFrame(float realDelta) {
    auto& c = C();
    c.unscaledDelta = realDelta;
    c.delta = std::min(realDelta, kMaximumDeltaTime) * c.scale;
    c.time += c.delta;
    c.unscaledTime += c.unscaledDelta;
    ++c.frame;
}

void Time::Reset() { C() = Clocks{}; }

}  // namespace wf
