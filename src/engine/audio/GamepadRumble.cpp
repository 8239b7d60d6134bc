/*
 * Plays a haptic pattern by feeding its steps one at a time to a controller's motors. Play finds a
 * controller, queues the steps and starts the first; Update starts a further one once stepEndsAt_
 * has passed, so a pattern stops after its first step if Update is not called. The queue holds the
 * steps still to come, not the one running.
 */
#include "engine/audio/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace wf {
namespace {
// 0.5 gives 32767; the clamp comes first because the cast cannot hold larger or negative values.
Uint16 Strength(float v) {
    return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
}
}  // namespace

GamepadRumble::GamepadRumble() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_) Log::Warning(Str("Game controllers unavailable: ", SDL_GetError()));
}

GamepadRumble::~GamepadRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Keeps the open controller while it stays attached, otherwise closes it and searches again, so
// one plugged in later is found by the next Play.
bool GamepadRumble::EnsureController() {
    if (!subsystem_) return false;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_ != nullptr;
}

bool GamepadRumble::Play(const HapticPattern& pattern) {
    if (!EnsureController()) {
        Log::Info(Str("Haptic ", pattern.name, " (no game controller)"));
        return false;
    }
    steps_.assign(pattern.pulses.begin(), pattern.pulses.end());
    StartStep();
    return true;
}

void GamepadRumble::StartStep() {
    if (steps_.empty() || !controller_) return;
    const HapticPulse step = steps_.front();
    steps_.pop_front();
    const Uint32 ms = static_cast<Uint32>(std::max(step.durationMs, 0));
    // Rumble() with zero strength also silences the motors, so a pause is just a quiet step.
    SDL_GameControllerRumble(controller_, Strength(step.lowFrequency), Strength(step.highFrequency), ms);
    stepEndsAt_ = SDL_GetTicks64() + ms;
}

void GamepadRumble::Update() {
    if (!steps_.empty() && SDL_GetTicks64() >= stepEndsAt_) StartStep();
}

}  // namespace wf
