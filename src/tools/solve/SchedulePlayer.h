#pragma once
// Plays one schedule in this process, exactly as `play --cut ...` would, and watches what the
// pieces do after its last cut: that is where the next cut's moments come from (a piece at the
// end of a swing, just after a landing, everything at rest). A play stops as soon as its outcome
// is known: the referee's verdict, a goal lost, the map at rest with nothing left to cut, or the
// watch running out.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/play/PlaySession.h"
#include "tools/solve/Schedule.h"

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
};

class SchedulePlayer {
public:
    struct Limits {
        float watchSeconds = 8;   // how long to watch after the last cut
        float totalSeconds = 60;  // the level clock's longest
        int maxMoments = 10;
    };

    // Cuts of a schedule lie at least this far apart, so that each swipe's cuts are told apart.
    static constexpr float MinGap = 0.15f;

    SchedulePlayer(std::filesystem::path diagram, uint64_t seed, Limits limits);

    // Plays the schedule; false with error() set on a content error.
    bool Play(const Schedule& schedule, ScheduleOutcome& outcome);
    const std::string& error() const { return error_; }
    // The diagram's rope ids, known after the first play.
    const std::vector<std::string>& ropeIds() const { return ropeIds_; }
    int plays() const { return plays_; }

private:
    std::filesystem::path diagram_;
    uint64_t seed_;
    Limits limits_;
    std::vector<std::string> ropeIds_;
    std::string error_;
    int plays_ = 0;
};

}  // namespace wf
