#pragma once
// A value animated over time. Tweens are held by shared pointer; the tween manager advances every
// live one once a frame (after the frame routines) and drops it when it completes or is killed.
// Setters chain: DOMove(t, {0, 2, 0}, 1)->SetEase(Ease::OutBack)->OnComplete([] { ... }).

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace wf {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop goes on from where the last one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    // By name ("OutBack", "easeInOutBack"); an unknown name logs a warning and keeps the default ease.
    TweenPtr SetEase(std::string_view name);
    // Seconds before the tween starts; start values are read when it starts, not when it is made.
    TweenPtr SetDelay(float seconds);
    // count loops in all (0 and 1 both mean once); -1 loops until killed.
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    // With true the tween runs on real time, so it still moves at time scale 0.
    TweenPtr SetUpdate(bool unscaledTime);
    // The owner: the tween dies (without completing) once the target is destroyed.
    TweenPtr SetTarget(Object* target);
    // Runs once, when the delay has passed and the tween first moves.
    TweenPtr OnStart(TweenCallback action);
    // Runs after every step that wrote a value.
    TweenPtr OnUpdate(TweenCallback action);
    // Runs when the last loop ends (and on Kill(true) / Complete()); never when killed otherwise.
    TweenPtr OnComplete(TweenCallback action);

    // Stops the tween for good; with complete it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and completes (the end of the current loop for an endless tween).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // False once completed, killed, or its target destroyed.
    bool IsActive() const;
    // Active and not paused (also true while waiting out its delay).
    bool IsPlaying() const;
    // Seconds played past the delay; within the current loop when includeLoops is false.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for an endless tween); the delay is not counted.
    float Duration(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool isUnscaled() const { return unscaled_; }
    // The target, or nullptr when none was set or it is gone.
    Object* Target() const { return target_.Get(); }
    bool HasTarget() const { return hasTarget_; }
    // True once added to a sequence, which then drives it.
    bool IsNested() const { return nested_; }

    // Engine side: moves a top-level tween on by dt seconds of its clock.
    void Advance(double dt);

  protected:
    explicit Tween(float duration);

    // Reads the start values; called once, when the tween first starts.
    virtual void Capture() {}
    // Writes the state at progress frac (0..1) of loop number loop.
    virtual void ApplyProgress(int loop, float frac);
    // Writes the value at eased position t along from→end; t goes past 1 for incremental loops.
    virtual void ApplyValue(float /*t*/) {}
    // Puts the tween back to its start, for a sequence that loops from the beginning.
    virtual void Rewind();

    // Shows the tween as it is t seconds after its owner started it (its delay included).
    void RenderAt(double t);
    // Seconds from its owner's start to its end: delay plus every loop.
    double Span() const;
    float EasedProgress(int loop, float frac) const;

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    bool unscaled_ = false;
    bool nested_ = false;

  private:
    friend class Sequence;
    enum class Phase { Waiting, Running, Done };
    bool TargetLost() const { return hasTarget_ && !target_; }
    void FinishNow();

    Handle<Object> target_;
    bool hasTarget_ = false;
    TweenCallback onStart_, onUpdate_, onComplete_;
    double position_ = 0;
    Phase phase_ = Phase::Waiting;
    bool captured_ = false;
    bool startFired_ = false;
    bool killed_ = false;
    bool paused_ = false;
    int lastLoop_ = 0;
};

}  // namespace wf
