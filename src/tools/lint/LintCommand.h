#pragma once
// whiskerfall-level lint [--assets DIR] FILE...: per file the read error, or a summary of what
// the builder would make and every problem with its cell id. Exit status 1 when any file has an
// error; warnings do not fail.

#include "tools/command/ToolCommand.h"
#include "tools/lint/LintReport.h"

namespace wf {

class LintCommand : public ToolCommand {
public:
    std::string Name() const override { return "lint"; }
    std::string Usage() const override;
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;

    // The lines printed for one file.
    static void Print(const std::string& file, const LintReport& report, std::ostream& out);
};

}  // namespace wf
