#pragma once
// What playing one schedule showed: its verdict, which ropes its swipes cut, and the moments
// after its last cut worth cutting at next.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/play/PlaySession.h"

namespace wf {

struct ScheduleOutcome {
    PlayVerdict verdict = PlayVerdict::None;
    // A cut that cut nothing: its rope was gone already, or the swipe missed.
    bool moot = false;
    // Per cut of the schedule, the ropes its swipe cut (more than one when it crossed several).
    std::vector<std::vector<int>> cutBySwipe;
    // Ropes still whole when the play stopped.
    std::vector<int> whole;
    // Moments after the last cut worth cutting at next, in time order, on the 0.01 s grid.
    std::vector<float> moments;
    // Nonzero when the play ended with everything at rest: a digest of what the map looked like
    // (ropes cut, where the pieces were and how they stood), equal for plays that ended alike.
    uint64_t restDigest = 0;
    float endSeconds = 0;

    // The outcome as one line of text and back (what forked processes send), bit for bit.
    std::string Encode() const;
    static bool Decode(const std::string& line, ScheduleOutcome& o);
};

}  // namespace wf
