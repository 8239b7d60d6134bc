#pragma once
// A way to play a sub-level: which ropes to swipe across, and when. Ropes are named by their
// place in the diagram's list of ropes, so a schedule means the same thing in every process.

#include <string>
#include <vector>

namespace wf {

struct Schedule {
    struct Cut {
        int rope = 0;  // index into the diagram's ropes
        float seconds = 0;
    };
    std::vector<Cut> cuts;  // in time order

    // The schedule as arguments of `play`: "--cut rope1@0.50 --cut rope2@1.10".
    std::string ToArgs(const std::vector<std::string>& ropeIds) const;
};

}  // namespace wf
