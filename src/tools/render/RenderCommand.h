#pragma once
// whiskerfall-level render: a sub-level drawn as the game draws it, at its start or after
// playing (its hint, with --hint) to a given time, into a PNG, without a display. Exit status
// 0 drawn, 3 the diagram, the arguments or the picture are wrong.

#include "tools/command/ToolCommand.h"

namespace wf {

class RenderCommand : public ToolCommand {
public:
    std::string Name() const override { return "render"; }
    std::string Usage() const override {
        return "render FILE --out PNG [--at SECONDS] [--hint] [--size W] [--seed N]   draw a diagram as the game "
               "draws it (W pixels wide, 540 by default; after playing to SECONDS, with the hint order with --hint)";
    }
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;
};

}  // namespace wf
