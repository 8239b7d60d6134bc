/*
 * Writes a schedule as command-line text, one --cut for each cut, in their order.
 */
#include "tools/solve/Schedule.h"

#include <cstdio>

namespace wf {

std::string Schedule::ToArgs(const std::vector<std::string>& ropeIds) const {
    std::string args;
    for (const Cut& c : cuts) {
        char at[32];
        std::snprintf(at, sizeof at, "@%.2f", static_cast<double>(c.seconds));
        if (!args.empty()) args += ' ';
        // at() throws for a rope index outside ropeIds.
        args += "--cut " + ropeIds.at(static_cast<size_t>(c.rope)) + at;
    }
    return args;
}

}  // namespace wf
