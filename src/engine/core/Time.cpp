/*
 * Advances one shared set of frame clocks, game time from the capped and scaled delta and real
 * time from the raw one.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace wf {
namespace {
const auto kStart = std::chrono::steady_clock::now();
}  // namespace

void Time::SetTimeScale(float scale) { clocks_.scale = std::max(0.0f, scale); }

double Time::WallClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::BeginFrame(float realDelta) {
    auto& c = clocks_;
    c.unscaledDelta = realDelta;
    // The cap comes before the scale: a 1 s frame at scale 2 adds 2/3 s.
    c.delta = std::min(realDelta, kMaximumDeltaTime) * c.scale;
    c.time += c.delta;
    c.unscaledTime += c.unscaledDelta;
    ++c.frame;
}

void Time::Reset() { clocks_ = detail::Clocks{}; }

}  // namespace wf
