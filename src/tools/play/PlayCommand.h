#pragma once
// whiskerfall-level play: one sub-level played headless with scripted cuts and swipes, or its
// hint order, printing the timeline and the verdict. Exit status: 0 won, 1 lost, 2 nothing
// decided in time, 3 the diagram or the arguments are wrong.

#include <optional>

#include "tools/command/ToolCommand.h"
#include "tools/play/PlayScript.h"

namespace wf {

class PlayCommand : public ToolCommand {
public:
    std::string Name() const override { return "play"; }
    std::string Usage() const override {
        return "play FILE [--cut ROPE_ID@SECONDS]... [--swipe X1,Y1:X2,Y2@SECONDS]... [--hint] "
               "[--booster cage@SECONDS:X,Y|hint@SECONDS|bob@SECONDS]... [--seconds LIMIT] [--seed N]   play a diagram headless and print the timeline and the verdict";
    }
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) override;

    // The script the arguments after FILE describe; nullopt (with the reason in why) when they
    // do not parse.
    static std::optional<PlayScript> ParseScript(const std::vector<std::string>& args, size_t from, std::string& why);
};

}  // namespace wf
