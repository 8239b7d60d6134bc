/*
 * Holds a list of input events, each due at a time or a frame, and feeds them to Input when they
 * come due. The builder methods just append and return the object, so calls can be chained; Input
 * sees nothing until ApplyDue runs. ApplyDue walks the list once, applies what is due and fits
 * into the frame, and keeps the rest in order for the next call. Due times count from the origins
 * set by Restart, which also empties the list, so it has to come before the events are queued.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace wf {

// Stores all three origins, because ApplyDue picks the clock only when it runs. The choice made
// with UseRealTime stays as it was.
void ScriptedInput::Restart() {
    originTime_ = Time::time();
    originRealTime_ = Time::unscaledTime();
    originFrame_ = Time::frameCount();
    events_.clear();
}

// Does not sort by time: events that come due in the same frame are applied in the order they were
// added.
ScriptedInput& ScriptedInput::Add(Event e) {
    events_.push_back(std::move(e));
    return *this;
}

namespace {
// The braces fill Event in the order its fields are declared, so a field added or moved there must
// be matched here and in FrameEvent.
ScriptedInput::Event TimedEvent(ScriptedInput::Kind kind, float t, Vec2 p, KeyCode key = KeyCode::None) {
    return {kind, false, t, 0, p, key, {}, 0};
}
ScriptedInput::Event FrameEvent(ScriptedInput::Kind kind, int64_t f, Vec2 p, KeyCode key = KeyCode::None) {
    return {kind, true, 0, f, p, key, {}, 0};
}
}  // namespace

ScriptedInput& ScriptedInput::PressAt(float s, Vec2 p) {
    return Add(TimedEvent(Kind::Press, s, p));
}
ScriptedInput& ScriptedInput::MoveAt(float s, Vec2 p) {
    return Add(TimedEvent(Kind::Move, s, p));
}
ScriptedInput& ScriptedInput::ReleaseAt(float s, Vec2 p) {
    return Add(TimedEvent(Kind::Release, s, p));
}
ScriptedInput& ScriptedInput::KeyDownAt(float s, KeyCode k) {
    return Add(TimedEvent(Kind::KeyDown, s, {}, k));
}
ScriptedInput& ScriptedInput::KeyUpAt(float s, KeyCode k) {
    return Add(TimedEvent(Kind::KeyUp, s, {}, k));
}
ScriptedInput& ScriptedInput::TextAt(float s, std::string utf8) {
    Event e = TimedEvent(Kind::Text, s, {});
    e.text = std::move(utf8);
    return Add(std::move(e));
}

ScriptedInput& ScriptedInput::WheelAt(float s, float notches) {
    Event e = TimedEvent(Kind::Wheel, s, {});
    e.wheel = notches;
    return Add(std::move(e));
}
ScriptedInput& ScriptedInput::QuitAt(float s) {
    return Add(TimedEvent(Kind::Quit, s, {}));
}

ScriptedInput& ScriptedInput::KeyTapAt(float s, KeyCode k) {
    KeyDownAt(s, k);
    return KeyUpAt(s, k);  // one transition per frame puts the up on the next frame
}

ScriptedInput& ScriptedInput::SwipeAt(float s, Vec2 from, Vec2 to, float duration, int steps) {
    PressAt(s, from);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // Dividing by steps + 1 keeps these moves short of the end. With s = 1, duration 0.5 and 4
        // steps they fall at 1.1, 1.2, 1.3 and 1.4, and the move after the loop reaches the end
        // point at 1.5.
        float f = static_cast<float>(i) / static_cast<float>(steps + 1);
        MoveAt(s + duration * f, from + (to - from) * f);
    }
    MoveAt(s + duration, to);
    return ReleaseAt(s + duration, to);
}

ScriptedInput& ScriptedInput::PressAtFrame(int64_t f, Vec2 p) {
    return Add(FrameEvent(Kind::Press, f, p));
}
ScriptedInput& ScriptedInput::MoveAtFrame(int64_t f, Vec2 p) {
    return Add(FrameEvent(Kind::Move, f, p));
}
ScriptedInput& ScriptedInput::ReleaseAtFrame(int64_t f, Vec2 p) {
    return Add(FrameEvent(Kind::Release, f, p));
}
ScriptedInput& ScriptedInput::KeyDownAtFrame(int64_t f, KeyCode k) {
    return Add(FrameEvent(Kind::KeyDown, f, {}, k));
}
ScriptedInput& ScriptedInput::KeyUpAtFrame(int64_t f, KeyCode k) {
    return Add(FrameEvent(Kind::KeyUp, f, {}, k));
}

ScriptedInput::Applied ScriptedInput::ApplyDue(Input& input) {
    Applied applied;
    if (events_.empty()) return applied;
    const float now = realTime_ ? Time::unscaledTime() - originRealTime_ : Time::time() - originTime_;
    const int64_t frame = Time::frameCount() - originFrame_;
    // Small slack so that a time exactly on a frame boundary is not pushed to the next frame by
    // float rounding of the accumulated clock.
    auto due = [&](const Event& e) { return e.byFrame ? e.frame <= frame : e.time <= now + 1e-5f; };
    // Each frame sees at most one pointer transition and one transition per key, so that a script
    // reads the same at any frame time; what does not fit waits, and everything of its kind after
    // it waits too, keeping the order.
    std::vector<Event> later;
    // A press or release sets pointerTransition; a move does not. The blocked flags are set once a
    // due event has to wait, and then hold back the later ones of its group, for keys whichever
    // key they name.
    bool pointerTransition = false, pointerBlocked = false, keysBlocked = false;
    std::set<KeyCode> keysMoved;
    // Input's handlers must not queue events on this object meanwhile: that could invalidate the
    // loop, and the new list would replace what they added.
    for (auto& e : events_) {
        const bool pointer = e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release;
        const bool key = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
        // Text, wheel and quit belong to neither group, so they wait for their due time alone and
        // can pass a key that is held back.
        bool wait = !due(e) || (pointer && pointerBlocked) || (key && keysBlocked);
        if (!wait && (e.kind == Kind::Press || e.kind == Kind::Release) && pointerTransition) wait = true;
        // Different keys may change in one frame. For a key tap the down is applied, and the up
        // finds its key in keysMoved and waits for the next call.
        if (!wait && key && keysMoved.count(e.key)) wait = true;
        if (wait) {
            // An event that is not due yet blocks nothing, so one added after it but due sooner
            // still goes through.
            if (due(e)) {
                pointerBlocked = pointerBlocked || pointer;
                keysBlocked = keysBlocked || key;
            }
            later.push_back(std::move(e));
            continue;
        }
        switch (e.kind) {
            case Kind::Press:
                input.OnPointerDown(e.position);
                pointerTransition = true;
                applied.pointer = applied.pressed = true;
                break;
            case Kind::Move:
                input.OnPointerMove(e.position);
                applied.pointer = true;
                break;
            case Kind::Release:
                input.OnPointerUp(e.position);
                pointerTransition = true;
                applied.pointer = applied.released = true;
                break;
            case Kind::KeyDown:
                input.OnKeyDown(e.key);
                keysMoved.insert(e.key);
                break;
            case Kind::KeyUp:
                input.OnKeyUp(e.key);
                keysMoved.insert(e.key);
                break;
            case Kind::Text:
                input.OnText(e.text);
                break;
            case Kind::Wheel:
                input.OnWheel(e.wheel);
                break;
            case Kind::Quit:
                // Without a current engine the event is used up with no effect.
                if (Engine* engine = Engine::Current()) engine->Quit();
                break;
        }
    }
    events_ = std::move(later);
    return applied;
}

}  // namespace wf
