/*
 * Keeps a tween's clock and turns it into a loop number, a progress fraction and callbacks.
 * Advance adds frame time for a top-level tween; RenderAt decides whether that position is
 * waiting, running or done, and passes loop and fraction through ApplyProgress to the derived
 * class's ApplyValue. The position includes the delay. Callbacks may kill the tween, so killed_ is
 * tested again after them before more work is done.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace wf {
namespace {
// Frame times add up in floating point; a tween this close to its end has reached it.
constexpr double kEndSlack = 1e-6;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetEase(std::string_view name) {
    if (auto ease = ParseEase(name))
        ease_ = *ease;
    else
        Log::Warning(Str("Unknown ease \"", name, "\"; the tween keeps ", EaseName(ease_)));
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
    // Leaves loops_ at either -1 or at least 1, which the span and last-loop sums below build on.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    target_.Reset(target);
    // Kept apart from the handle to tell a tween that never had a target, which runs on, from one
    // whose target is gone, which dies.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback action) {
    onStart_ = std::move(action);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(TweenCallback action) {
    onUpdate_ = std::move(action);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(TweenCallback action) {
    onComplete_ = std::move(action);
    return shared_from_this();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Finishing must come before killed_ is set, since RenderAt does nothing on a killed tween.
    if (complete && !TargetLost()) FinishNow();
    killed_ = true;
}

void Tween::Pause() {
    paused_ = true;
}
void Tween::Play() {
    paused_ = false;
}

bool Tween::IsActive() const {
    return !killed_ && !TargetLost();
}
bool Tween::IsPlaying() const {
    return IsActive() && !paused_;
}

float Tween::Elapsed(bool includeLoops) const {
    double local = std::max(0.0, position_ - delay_);
    if (loops_ > 0) local = std::min(local, static_cast<double>(duration_) * loops_);
    if (!includeLoops && duration_ > 0 && local > 0) {
        // A remainder near zero counts as a full loop, not an empty one: with a duration of 2 and
        // three loops, 4 seconds played gives 2, while 5 seconds gives 1.
        double within = std::fmod(local, static_cast<double>(duration_));
        local = within < kEndSlack ? duration_ : within;
    }
    return static_cast<float>(local);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

double Tween::Span() const {
    // Zero duration with endless loops falls through and counts as one loop, so its span is
    // finite. A delay of 0.5 and three loops of 2 seconds give 6.5.
    if (loops_ < 0 && duration_ > 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * std::max(1, loops_);
}

float Tween::EasedProgress(int loop, float frac) const {
    // Odd Yoyo loops mirror the fraction before easing, so the value goes back along the same
    // curve. Incremental instead adds whole loops: eased 0.5 in loop 2 gives 2.5 times the
    // distance from start to end.
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    float eased = Evaluate(ease_, backwards ? 1 - frac : frac);
    if (loopType_ == LoopType::Incremental) eased += static_cast<float>(loop);
    return eased;
}

void Tween::ApplyProgress(int loop, float frac) {
    ApplyValue(EasedProgress(loop, frac));
}

void Tween::Rewind() {
    // Before the first start there is no start value to go back to, so nothing is written.
    if (captured_) ApplyValue(0);
}

void Tween::Advance(double dt) {
    if (killed_ || paused_ || nested_) return;
    if (TargetLost()) {
        killed_ = true;
        return;
    }
    RenderAt(position_ + dt);
    // Done becomes killed here and not in RenderAt, so a nested tween that has finished can still
    // be rendered at an earlier time.
    if (phase_ == Phase::Done) killed_ = true;
}

// Takes an absolute time, so it can be called with times that go back as well as forwards.
// captured_ and startFired_ outlast a return to Waiting: start values are read once and OnStart
// runs once.
void Tween::RenderAt(double t) {
    if (killed_) return;
    if (TargetLost()) {
        killed_ = true;
        return;
    }
    position_ = t;
    if (t < delay_) {
        // Only a sequence moves a tween backwards past its start.
        if (phase_ != Phase::Waiting) {
            Rewind();
            phase_ = Phase::Waiting;
            lastLoop_ = 0;
        }
        return;
    }
    if (phase_ == Phase::Waiting) {
        if (!captured_) {
            Capture();
            captured_ = true;
        }
        phase_ = Phase::Running;
        if (!startFired_) {
            startFired_ = true;
            if (onStart_) onStart_();
            if (killed_) return;
        }
    }
    const double local = t - delay_;
    const bool endless = loops_ < 0 && duration_ > 0;
    // Catching the end here writes exactly 1.0 in the last loop instead of 0 in a loop too many. A
    // zero-length tween also leaves through this branch, so the divisions by duration_ below never
    // meet zero.
    if (!endless && t >= Span() - kEndSlack) {
        if (phase_ == Phase::Done) return;
        phase_ = Phase::Done;
        lastLoop_ = std::max(1, loops_) - 1;
        ApplyProgress(lastLoop_, 1.0f);
        if (killed_) return;
        if (onUpdate_) onUpdate_();
        if (killed_) return;
        if (onComplete_) onComplete_();
        return;
    }
    phase_ = Phase::Running;
    // With a duration of 2, a local time of 3 is loop 1 at fraction 0.5.
    int loop = static_cast<int>(std::floor(local / duration_));
    if (!endless) loop = std::min(loop, loops_ - 1);
    const float frac =
        static_cast<float>(std::clamp((local - loop * static_cast<double>(duration_)) / duration_, 0.0, 1.0));
    lastLoop_ = loop;
    ApplyProgress(loop, frac);
    if (!killed_ && onUpdate_) onUpdate_();
}

void Tween::FinishNow() {
    if (phase_ == Phase::Done) return;
    // Going through RenderAt means that a tween still waiting reads its start values and runs
    // OnStart before it jumps to the end.
    if (std::isfinite(Span())) {
        RenderAt(Span());
        return;
    }
    // An endless tween ends where its current loop would.
    if (phase_ == Phase::Waiting) {
        if (!captured_) {
            Capture();
            captured_ = true;
        }
        if (!startFired_) {
            startFired_ = true;
            if (onStart_) onStart_();
        }
    }
    // Set before the callbacks, so that a Kill(true) made from one of them finds the tween done
    // and does not finish it twice.
    phase_ = Phase::Done;
    ApplyProgress(lastLoop_, 1.0f);
    if (onUpdate_) onUpdate_();
    if (onComplete_) onComplete_();
}

}  // namespace wf
