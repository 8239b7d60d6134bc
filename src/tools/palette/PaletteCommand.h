#pragma once
// whiskerfall-level palette: writes the designer's draw.io shape library. Exit status 0 written,
// 3 the arguments, the content or the file are wrong.

#include "tools/command/ToolCommand.h"

namespace wf {

class PaletteCommand : public ToolCommand {
public:
    std::string Name() const override { return "palette"; }
    std::string Usage() const override {
        return "palette --out FILE [--content DIR]   write a draw.io shape library of every piece, rope and link";
    }
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;
};

}  // namespace wf
