#pragma once
// Tweens and callbacks placed on one timeline and driven together. A tween added to a sequence
// stops running on its own; the sequence plays it at its place. Build the whole timeline before
// the first frame runs it. A sequence's ease is Linear unless one is set.

#include <vector>

#include "engine/tween/Tween.h"

namespace wf {

class Sequence : public Tween {
  public:
    // A new empty sequence, registered with the running tween manager.
    static SequencePtr Create();

    // After everything placed so far.
    SequencePtr Append(const TweenPtr& tween);
    // At the same time as the tween placed last.
    SequencePtr Join(const TweenPtr& tween);
    // At seconds from the start of the sequence.
    SequencePtr Insert(float time, const TweenPtr& tween);
    // At the start, moving everything placed so far later by the tween's length.
    SequencePtr Prepend(const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    // Runs when the timeline passes this point going forwards.
    SequencePtr AppendCallback(TweenCallback action);
    SequencePtr InsertCallback(float time, TweenCallback action);

    // The common setters again, answering the sequence so that a chain can go on placing.
    SequencePtr SetEase(Ease ease);
    SequencePtr SetDelay(float seconds);
    SequencePtr SetLoops(int count, LoopType type = LoopType::Restart);
    SequencePtr SetUpdate(bool unscaledTime);
    SequencePtr SetTarget(Object* target);
    SequencePtr OnStart(TweenCallback action);
    SequencePtr OnUpdate(TweenCallback action);
    SequencePtr OnComplete(TweenCallback action);

    Sequence();

  protected:
    void ApplyProgress(int loop, float frac) override;
    void Rewind() override;

  private:
    struct Item {
        TweenPtr tween;        // or
        TweenCallback action;  // a callback at start
        double start = 0;
    };
    SequencePtr Self();
    bool CanPlace(const TweenPtr& tween, const char* what);
    void Place(double at, const TweenPtr& tween, bool front);
    void Shift(double seconds);
    // Moves the timeline to time (seconds of one loop), running what it passes.
    void RenderTimeline(double time);

    std::vector<Item> items_;
    double lastPlaced_ = 0;
    double cursor_ = -1;  // timeline time last shown; before the start at first
    int cursorLoop_ = 0;
};

}  // namespace wf
