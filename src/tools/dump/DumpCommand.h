#pragma once
// `dump FILE`: builds one diagram headless (map at sub-level 0) and prints the built map as JSON.

#include "tools/command/ToolCommand.h"

namespace wf {

class DumpCommand : public ToolCommand {
public:
    std::string Name() const override { return "dump"; }
    std::string Usage() const override { return "dump FILE             build one diagram and print the built map as JSON"; }
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;
};

}  // namespace wf
