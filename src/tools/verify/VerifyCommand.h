#pragma once
// whiskerfall-level verify: plays the hint order of every sub-level of the level catalogue and
// prints one line per sub-level. Exit status 0 when every one is won, 1 when any is not, 3 when
// the catalogue itself cannot be read.

#include "tools/command/ToolCommand.h"

namespace wf {

class VerifyCommand : public ToolCommand {
public:
    std::string Name() const override { return "verify"; }
    std::string Usage() const override {
        return "verify [--content DIR] [--seconds LIMIT] [--seed N]   play every catalogue sub-level's hint order "
               "(DIR holds Config/LevelConfig.json and MapConfig/; the packaged assets by default)";
    }
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;
};

}  // namespace wf
