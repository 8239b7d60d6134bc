#pragma once
// Timed pointer and key events played into Input, for tests and tools; works headless.
//
// Times are game seconds (or frames) counted from the script's origin, which is the engine start
// until Restart() moves it to now. An event is applied at the start of the first frame whose game
// time (or frame count) has reached it, before any component sees that frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace wf {

class Input;

class ScriptedInput {
  public:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text, Wheel, Quit };
    struct Event {
        Kind kind;
        bool byFrame;  // when true, `frame` counts; else `time`
        float time;
        int64_t frame;
        Vec2 position;  // design pixels (pointer events)
        KeyCode key = KeyCode::None;
        std::string text;
        float wheel = 0;  // Wheel: notches, up positive
    };

    // Moves the origin to the current game time and frame, and drops pending events.
    void Restart();
    // Timed events count real (unscaled) time instead of game time, so a script runs on while
    // the game is paused.
    void UseRealTime(bool real) { realTime_ = real; }
    void Clear() { events_.clear(); }
    bool finished() const { return events_.empty(); }
    size_t pending() const { return events_.size(); }

    // Pointer events at a game time from the origin; positions in design pixels.
    ScriptedInput& PressAt(float seconds, Vec2 position);
    ScriptedInput& MoveAt(float seconds, Vec2 position);
    ScriptedInput& ReleaseAt(float seconds, Vec2 position);
    // A press at `from`, `steps` moves along the way and a release at `to` after `duration` seconds.
    ScriptedInput& SwipeAt(float seconds, Vec2 from, Vec2 to, float duration, int steps = 6);
    ScriptedInput& KeyDownAt(float seconds, KeyCode key);
    ScriptedInput& KeyUpAt(float seconds, KeyCode key);
    // A key down and, one frame later, up.
    ScriptedInput& KeyTapAt(float seconds, KeyCode key);
    ScriptedInput& TextAt(float seconds, std::string utf8);
    ScriptedInput& WheelAt(float seconds, float notches);
    // Asks the engine to quit.
    ScriptedInput& QuitAt(float seconds);

    // The same, counted in frames from the origin (frame 1 is the first frame after it).
    ScriptedInput& PressAtFrame(int64_t frame, Vec2 position);
    ScriptedInput& MoveAtFrame(int64_t frame, Vec2 position);
    ScriptedInput& ReleaseAtFrame(int64_t frame, Vec2 position);
    ScriptedInput& KeyDownAtFrame(int64_t frame, KeyCode key);
    ScriptedInput& KeyUpAtFrame(int64_t frame, KeyCode key);

    // Engine side: applies the events that are due to input, and says which pointer events it
    // applied (a release after a press in the same frame reports both).
    struct Applied {
        bool pointer = false, pressed = false, released = false;
    };
    Applied ApplyDue(Input& input);

  private:
    ScriptedInput& Add(Event e);
    float originTime_ = 0;
    float originRealTime_ = 0;
    bool realTime_ = false;
    int64_t originFrame_ = 0;
    std::vector<Event> events_;  // kept in order of addition; due ones leave in that order
};

}  // namespace wf
