/*
 * Plays tweens and callbacks along one timeline. The placing methods fill items_ with start times
 * and stretch duration_; once the sequence has started they warn and change nothing. ApplyProgress
 * turns a loop and its fraction into a timeline time, and RenderTimeline moves cursor_ there,
 * giving each tween its local time and firing the callbacks passed on the way.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace wf {

// Linear keeps timeline time in step with progress: a quarter of a 4 s sequence is 1 s, where the
// default OutQuad would give 1.75 s.
Sequence::Sequence() : Tween(0) {
    ease_ = Ease::Linear;
}

SequencePtr Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    TweenManager::Register(sequence);
    return sequence;
}

// shared_from_this needs an object already held by a shared_ptr, as Create makes it.
SequencePtr Sequence::Self() {
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::CanPlace(const TweenPtr& tween, const char* what) {
    if (startFired_) {
        Log::Warning(Str("Sequence: ", what, " after the sequence started is ignored"));
        return false;
    }
    // Intervals and callbacks pass nullptr, so only the started check applies to them.
    if (!tween) return true;
    if (tween.get() == this || tween->IsNested() || tween->startFired_ || !tween->IsActive()) {
        Log::Warning(
            Str("Sequence: ", what, " of a tween that is already running, nested or dead is ignored"));
        return false;
    }
    return true;
}

void Sequence::Place(double at, const TweenPtr& tween, bool front) {
    if (tween->loops_ < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        // Has to happen before Span() is read below, since that sets where the sequence ends.
        tween->loops_ = 1;
    }
    tween->nested_ = true;
    Item item{tween, {}, std::max(0.0, at)};
    if (front)
        items_.insert(items_.begin(), std::move(item));
    else
        items_.push_back(std::move(item));
    lastPlaced_ = std::max(0.0, at);
    duration_ = std::max(duration_, static_cast<float>(lastPlaced_ + tween->Span()));
}

void Sequence::Shift(double seconds) {
    for (auto& item : items_) item.start += seconds;
    duration_ += static_cast<float>(seconds);
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (tween && CanPlace(tween, "Append")) Place(duration_, tween, false);
    return Self();
}

// Intervals and callbacks leave lastPlaced_ alone, so a Join after AppendInterval still starts
// together with the last placed tween.
SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (tween && CanPlace(tween, "Join")) Place(lastPlaced_, tween, false);
    return Self();
}

SequencePtr Sequence::Insert(float time, const TweenPtr& tween) {
    if (tween && CanPlace(tween, "Insert")) Place(time, tween, false);
    return Self();
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
    if (tween && CanPlace(tween, "Prepend")) {
        // Shifting before placing keeps the new tween itself at 0: with 3 s placed, prepending 2 s
        // makes 5 s. An endless tween counts as one play, because Place then cuts it to one loop.
        Shift(tween->loops_ < 0 ? tween->delay_ + tween->duration_ : tween->Span());
        Place(0, tween, true);
    }
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanPlace(nullptr, "AppendInterval")) duration_ += std::max(0.0f, seconds);
    return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (CanPlace(nullptr, "PrependInterval")) Shift(std::max(0.0f, seconds));
    return Self();
}

SequencePtr Sequence::AppendCallback(TweenCallback action) {
    return InsertCallback(duration_, std::move(action));
}

SequencePtr Sequence::InsertCallback(float time, TweenCallback action) {
    if (action && CanPlace(nullptr, "InsertCallback")) {
        items_.push_back(Item{nullptr, std::move(action), std::max(0.0f, time)});
        duration_ = std::max(duration_, std::max(0.0f, time));
    }
    return Self();
}

// This and the setters below call the Tween version but return a SequencePtr, so a chain can go on
// with Append or Join.
SequencePtr Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return Self();
}
SequencePtr Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return Self();
}
SequencePtr Sequence::SetLoops(int count, LoopType type) {
    Tween::SetLoops(count, type);
    return Self();
}
SequencePtr Sequence::SetUpdate(bool unscaledTime) {
    Tween::SetUpdate(unscaledTime);
    return Self();
}
SequencePtr Sequence::SetTarget(Object* target) {
    Tween::SetTarget(target);
    return Self();
}
SequencePtr Sequence::OnStart(TweenCallback action) {
    Tween::OnStart(std::move(action));
    return Self();
}
SequencePtr Sequence::OnUpdate(TweenCallback action) {
    Tween::OnUpdate(std::move(action));
    return Self();
}
SequencePtr Sequence::OnComplete(TweenCallback action) {
    Tween::OnComplete(std::move(action));
    return Self();
}

void Sequence::ApplyProgress(int loop, float frac) {
    const bool yoyo = loopType_ == LoopType::Yoyo;
    if (loop != cursorLoop_) {
        // Finish the loop we were in before turning round or starting over.
        const bool wasBackwards = yoyo && cursorLoop_ % 2 == 1;
        RenderTimeline(wasBackwards ? 0.0 : duration_);
        // A callback fired by RenderTimeline may have killed the sequence.
        if (killed_) return;
        // Yoyo turns round from where it stands. Rewind resets cursorLoop_, so the new loop is
        // stored after it.
        if (!yoyo) Rewind();
        cursorLoop_ = loop;
    }
    const bool backwards = yoyo && loop % 2 == 1;
    // A backwards loop reverses the progress before easing: with 4 s, Linear and frac 0.25 the
    // time is 0.75 * 4 = 3 s.
    RenderTimeline(static_cast<double>(Evaluate(ease_, backwards ? 1 - frac : frac)) * duration_);
}

void Sequence::Rewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween) it->tween->RenderAt(-1);
    // Lies before every start, so a callback at 0 fires again in the next loop.
    cursor_ = -1;
    cursorLoop_ = 0;
}

void Sequence::RenderTimeline(double time) {
    // Items are shown in the order they were placed going forwards and in reverse going backwards,
    // so that of two tweens on one value the later one wins. A started sequence takes no more
    // items and a kill keeps them, so the list stays as it is while callbacks run.
    const double from = cursor_;
    cursor_ = time;
    if (time >= from) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (killed_) return;
            // A callback fires when its start is after from and not after time: moving from 0.9 to
            // 1.0 fires one at 1.0, and the next frame, starting at 1.0, does not repeat it.
            const Item& item = items_[i];
            if (item.tween)
                item.tween->RenderAt(time - item.start);
            else if (from < item.start && item.start <= time)
                item.action();
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            if (killed_) return;
            const Item& item = items_[i];
            // Callbacks are passed over here; they fire only while time moves forwards.
            if (item.tween) item.tween->RenderAt(time - item.start);
        }
    }
}

}  // namespace wf
