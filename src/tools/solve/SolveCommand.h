#pragma once
// whiskerfall-level solve: searches each diagram for a winning schedule and prints whether it
// can be won, the schedule as `play` arguments, the hint order it gives, each cut's slack and how
// hard the sub-level is. Exit status: 0 every file winnable, 1 one proved not winnable within the
// search, 2 one left unknown, 3 a content error.

#include "tools/command/ToolCommand.h"

namespace wf {

class SolveCommand : public ToolCommand {
public:
    std::string Name() const override { return "solve"; }
    std::string Usage() const override {
        return "solve FILE...|--all [--content DIR] [--jobs N] [--seconds LIMIT] [--seed N]   search each diagram for "
               "a winning schedule (LIMIT: search time per sub-level, 60 s by default)";
    }
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;
};

}  // namespace wf
