#pragma once
// Plays a batch of schedules of one diagram, in this process or spread over forked workers. The
// workers start from this process as it stands, loaded engine code and all, each plays a run of
// neighbouring schedules (those share the most) and sends the outcomes back through a pipe; the
// outcomes come back in the batch's order whatever the number of workers, so a search reads the
// same with one worker or many.

#include <string>
#include <vector>

#include "tools/solve/SchedulePlayer.h"

namespace wf {

class ScheduleBatch {
public:
    ScheduleBatch(SchedulePlayer& player, int jobs) : player_(player), jobs_(jobs < 1 ? 1 : jobs) {}

    // One outcome per schedule; false with error set on a content error or a worker that failed.
    bool PlayAll(const std::vector<Schedule>& schedules, std::vector<ScheduleOutcome>& outcomes, std::string& error);

private:
    SchedulePlayer& player_;
    int jobs_;
};

}  // namespace wf
