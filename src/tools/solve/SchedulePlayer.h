#pragma once
// Plays schedules exactly as `play --cut ...` would, and watches what the pieces do after each
// one's last cut: that is where the next cut's moments come from (a piece at the end of a swing,
// just after a landing, everything at rest). A play stops as soon as its outcome is known: the
// referee's verdict, a goal lost, the map at rest with nothing left to cut, or the watch running
// out.
//
// Schedules played together share what they have in common: one engine plays them all while
// they cut alike, and at the frame where they part, the process forks, each part going on from
// the same state in a copy of its own (the engine has no copy of a world, but the process can
// have one). The copies run one at a time, each waited for, and send their outcomes back through
// pipes; an outcome is the one a play of that schedule alone on a fresh engine would give.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/solve/Schedule.h"
#include "tools/solve/ScheduleOutcome.h"

namespace wf {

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
    // Plays every schedule, one outcome each in their order; false with error() set on a content
    // error or a forked play that failed.
    bool PlayAll(const std::vector<Schedule>& schedules, std::vector<ScheduleOutcome>& outcomes);
    // Builds the map once to learn its rope ids; false with error() set on a content error.
    bool Prepare();
    // Schedules that part after their play has cost this much processor time (in seconds) go on
    // in a copy of the process; those that part sooner are played again from the start. By
    // default, what a copy costs on this machine, measured once.
    void ForkFrom(double seconds) { forkFrom_ = seconds; }
    const std::string& error() const { return error_; }
    // The diagram's rope ids, known after the first play.
    const std::vector<std::string>& ropeIds() const { return ropeIds_; }
    int plays() const { return plays_; }

private:
    // Plays the members from the start on a fresh engine, forking where they part; members that
    // part too early to be worth a fork go to later, for another round.
    bool PlayRound(const std::vector<Schedule>& schedules, std::vector<size_t> members,
                   std::vector<ScheduleOutcome>& outcomes, std::vector<char>& got, std::vector<size_t>& later);

    std::filesystem::path diagram_;
    uint64_t seed_;
    Limits limits_;
    std::vector<std::string> ropeIds_;
    std::string error_;
    int plays_ = 0;
    double forkFrom_ = -1;
};

}  // namespace wf
