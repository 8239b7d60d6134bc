#pragma once
// Haptic patterns as rumble on the first connected game controller; without one, a log line.

#include <cstdint>
#include <deque>

#include "engine/audio/AudioBackend.h"

struct _SDL_GameController;

namespace wf {

class GamepadRumble {
  public:
    GamepadRumble();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Starts the pattern, replacing one still running. False when no controller can rumble.
    bool Play(const HapticPattern& pattern);
    // Moves on to the next step when the current one is over; once a frame.
    void Update();

  private:
    bool EnsureController();
    void StartStep();

    _SDL_GameController* controller_ = nullptr;
    std::deque<HapticPulse> steps_;
    uint64_t stepEndsAt_ = 0;  // SDL ticks
    bool subsystem_ = false;
};

}  // namespace wf
