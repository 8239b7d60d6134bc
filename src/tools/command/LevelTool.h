#pragma once
// The whiskerfall-level program: picks a subcommand by its first argument.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tools/command/ToolCommand.h"

namespace wf {

class LevelTool {
public:
    // The tool with every subcommand we ship.
    static LevelTool WithStandardCommands();

    void Add(std::unique_ptr<ToolCommand> command);
    // args without the program name; returns the exit status (2 for a usage error).
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    void PrintHelp(std::ostream& to) const;
    std::vector<std::unique_ptr<ToolCommand>> commands_;
};

}  // namespace wf
