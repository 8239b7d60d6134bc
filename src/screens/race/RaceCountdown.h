#pragma once

// The running race's countdown, as the level map and the result screen show it on their race buttons.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace wf {

class Text;

// Writes the race's time left into text once a real second until none is left (then "") or the
// text is gone; start it on the owning screen so that it stops with it.
Routine RaceCountdown(Handle<Text> text);

}  // namespace wf
