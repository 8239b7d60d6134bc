#pragma once
// Plays a batch of schedules of one diagram, in this process or spread over forked workers. The
// workers start from this process as it stands, loaded engine code and all, and send their
// outcomes back through pipes; the outcomes come back in the batch's order whatever the number
// of workers, so a search reads the same with one worker or many.

#include <string>
#include <vector>

#include "tools/solve/SchedulePlayer.h"

namespace wf {

class ScheduleBatch {
public:
    ScheduleBatch(SchedulePlayer& player, int jobs) : player_(player), jobs_(jobs < 1 ? 1 : jobs) {}

    // One outcome per schedule; false with error set on a content error or a worker that failed.
    bool PlayAll(const std::vector<Schedule>& schedules, std::vector<ScheduleOutcome>& outcomes, std::string& error);

    // An outcome as one line of text and back (what the workers send).
    static std::string Encode(const ScheduleOutcome& o);
    static bool Decode(const std::string& line, ScheduleOutcome& o);

private:
    SchedulePlayer& player_;
    int jobs_;
};

}  // namespace wf
