#pragma once
// The plain-text input script of `whiskerfall --input FILE`, one event a line, times in seconds
// of real time since the program started, positions in design pixels (1080 × 1920, origin
// top-left); `#` starts a comment:
//
//   1.50 tap 540 1500                 pressed for one frame, released on the next
//   2.00 swipe 300 800 700 820 0.3    press, a straight drag moved every frame, release (0.2 s default,
//                                     at most 60 s)
//   3.00 key Escape                   SDL key names: Escape, Return, Space, Tab, F11, A …
//   3.50 back                         the mouse's back button
//   4.00 wheel -2                     notches, up positive
//   4.50 text Tom                     typed into the focused field (the rest of the line)
//   9.00 quit
//
// Lines must come in ascending time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace wf {

class ScriptedInput;

class InputScript {
  public:
    enum class Kind { Tap, Swipe, Key, Back, Wheel, Text, Quit };
    struct Event {
        float time = 0;
        Kind kind = Kind::Tap;
        Vec2 from{}, to{};
        float duration = 0.2f;
        KeyCode key = KeyCode::None;
        float wheel = 0;
        std::string text;
    };
    struct Error {
        int line = 0;
        std::string message;
    };

    // Reads a whole script; on the first bad line, the error names it and nothing is kept.
    bool Parse(std::string_view text);
    const std::vector<Event>& events() const { return events_; }
    const std::optional<Error>& error() const { return error_; }

    // Queues every event on the scripted source, counted in real time from its origin;
    // frameTime is the time between two frames (a swipe moves once per frame).
    void PlayInto(ScriptedInput& input, float frameTime) const;

    // The key of an SDL key name ("Escape", "F11", "a"); None when unknown.
    static KeyCode KeyFromName(std::string_view name);

  private:
    std::vector<Event> events_;
    std::optional<Error> error_;
};

}  // namespace wf
