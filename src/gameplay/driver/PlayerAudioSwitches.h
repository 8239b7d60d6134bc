#pragma once
// The player record's sound switches, as the audio controller reads them.

#include "framework/audio/AudioController.h"

namespace wf {

// Hooks that read EnableMusic, EnableSound and EnableHaptic from the record each time they are
// asked, so a switch flipped in the settings counts from the next sound on; while no record is
// loaded they read as on, a new player's settings.
AudioSettings PlayerAudioSwitches();

}  // namespace wf
