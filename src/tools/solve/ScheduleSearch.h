#pragma once
// Searches the ways to play one sub-level for a winning schedule, breadth first by the number
// of cuts, so that the first schedules that win have the fewest cuts the search can find.
//
// The search is bounded: a schedule cuts each rope at most once (a rope cut along with another
// by one swipe counts as cut), its next cut comes at one of the moments the previous play showed
// after its last cut (just after it, at the ends of a swing, just after a landing, once
// everything is at rest; at most a few of them, each on the 0.01 s grid), and plays that come to
// rest looking alike are followed only once. "Not winnable" means every schedule of that bounded
// space was played and none won; running out of time first leaves the answer unknown.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/solve/SchedulePlayer.h"

namespace wf {

enum class Winnable { Yes, No, Unknown, ContentError };

struct SolveResult {
    Winnable winnable = Winnable::Unknown;
    Schedule best;                 // the first winning schedule with the fewest cuts; empty unless Yes
    std::vector<std::vector<int>> cutBySwipe;  // per cut of best, the ropes its swipe cut
    std::vector<std::string> ropeIds;
    struct Slack {
        float earlier = 0, later = 0;  // how far the cut's time may move either way and still win
        // Still winning as far as it was tried: the start, a neighbouring cut, or SlackReach.
        bool earlierBounded = false, laterBounded = false;
    };
    std::vector<Slack> slack;  // per cut of best
    int tried = 0, won = 0;    // schedules played, and of those, won
    std::string error;         // on a content error
};

class ScheduleSearch {
public:
    struct Options {
        uint64_t seed = 0;
        double wallSeconds = 60;  // search time per sub-level
        int jobs = 1;
        SchedulePlayer::Limits limits;
        // Called with every schedule played and its outcome, in order: the search's, then those
        // that measure the slack (lets a benchmark replay them and compare the verdicts).
        std::function<void(const Schedule&, const ScheduleOutcome&)> onTried;
    };

    explicit ScheduleSearch(Options options) : options_(options) {}
    SolveResult Solve(const std::filesystem::path& diagram) const;

    // How finely the slack of a cut is measured, and how far it is looked for.
    static constexpr float SlackStep = 0.05f;
    static constexpr float SlackReach = 3.0f;

private:
    Options options_;
};

}  // namespace wf
