#pragma once
// The record of a sub-level's hint play that the physics check keeps beside the tests: the
// play's timeline (cuts, state changes, landings and meetings, the verdict) with, once per
// simulated second, a digest of every body's position and angle rounded to a thousandth. Any
// change to how the game moves or decides shows up as a changed line.

#include <filesystem>
#include <optional>
#include <string>

namespace wf {

class HintTimeline {
public:
    // The hint play of the diagram as text; nullopt with the reason in why on a content error.
    // The diagram is named by its file name only, so the text is the same from any folder.
    static std::optional<std::string> Of(const std::filesystem::path& diagram, std::string& why);

    struct Difference {
        float seconds = 0;     // the play time of the first line that differs
        std::string was, now;  // that line in each ("" past the end)
    };
    // The first difference between a kept timeline and today's, or nullopt when they agree.
    static std::optional<Difference> Compare(const std::string& kept, const std::string& today);
    // Whether the timeline ends on a won verdict.
    static bool Wins(const std::string& timeline);
};

}  // namespace wf
