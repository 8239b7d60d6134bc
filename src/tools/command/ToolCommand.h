#pragma once
// One subcommand of the level designer's tool (lint, and later dump, play, verify, solve).

#include <ostream>
#include <string>
#include <vector>

namespace wf {

class ToolCommand {
public:
    virtual ~ToolCommand() = default;
    // The word that selects the command: "lint".
    virtual std::string Name() const = 0;
    // One line for the tool's help: arguments and what it does.
    virtual std::string Usage() const = 0;
    // Runs with the arguments after the command word; returns the exit status.
    virtual int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) = 0;
};

}  // namespace wf
