/*
 * Picks a command by its name and runs it. WithStandardCommands fills the list through Add, and
 * Run compares the first argument with each command's Name before passing on the rest. The tool
 * owns its commands, and their order in the list is also their order in the help text.
 */
#include "tools/command/LevelTool.h"

#include "tools/dump/DumpCommand.h"
#include "tools/lint/LintCommand.h"
#include "tools/palette/PaletteCommand.h"
#include "tools/play/PlayCommand.h"
#include "tools/render/RenderCommand.h"
#include "tools/solve/SolveCommand.h"
#include "tools/verify/VerifyCommand.h"

namespace wf {

LevelTool LevelTool::WithStandardCommands() {
    LevelTool tool;
    tool.Add(std::make_unique<LintCommand>());
    tool.Add(std::make_unique<DumpCommand>());
    tool.Add(std::make_unique<PlayCommand>());
    tool.Add(std::make_unique<VerifyCommand>());
    tool.Add(std::make_unique<SolveCommand>());
    tool.Add(std::make_unique<RenderCommand>());
    tool.Add(std::make_unique<PaletteCommand>());
    return tool;
}

void LevelTool::Add(std::unique_ptr<ToolCommand> command) { commands_.push_back(std::move(command)); }

void LevelTool::PrintHelp(std::ostream& to) const {
    to << "usage: whiskerfall-level COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& c : commands_) to << "  " << c->Usage() << "\n";
}

// Asking for help prints to out and returns 0; giving no arguments prints the same text to err and
// returns 2, as an unknown command does.
int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(args.empty() ? err : out);
        return args.empty() ? 2 : 0;
    }
    for (const auto& c : commands_)
        if (c->Name() == args[0]) return c->Run({args.begin() + 1, args.end()}, out, err);
    err << "whiskerfall-level: unknown command \"" << args[0] << "\"\n";
    PrintHelp(err);
    return 2;
}

}  // namespace wf
