#pragma once
// The services the puzzle rules talk to, each looked up when used: sounds and vibrations, and the
// player record's run-time flags. Every call tolerates a missing service.

#include <string_view>

namespace wf {

class UserDataService;

class PuzzleServices {
public:
    // A one-shot effect, never looping, without repeat guard.
    static void PlaySFX(std::string_view soundName, float volume = 1);
    static void ChangeVolumeBg(float volume);
    static void MediumHaptic();
    static void HeavyHaptic();
    // The player record service (its run-time flags need no loaded record); null without an engine.
    static UserDataService* Record();
};

}  // namespace wf
