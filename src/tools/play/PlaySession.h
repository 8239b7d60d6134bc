#pragma once
// Plays one sub-level headless through the real rope cutter and referee: builds the diagram as
// the game does, feeds scripted swipes through the engine's scripted input, and writes a
// timeline of cuts, state changes, landings and the verdict.

#include <filesystem>
#include <ostream>
#include <string>

#include "tools/play/PlayScript.h"

namespace wf {

enum class PlayVerdict { Won = 0, Lost = 1, None = 2, ContentError = 3 };

class PlaySession {
public:
    explicit PlaySession(PlayScript script) : script_(std::move(script)) {}

    // Plays the diagram; the timeline goes to out, ending with "verdict: won|lost|none". A
    // content error (the file, its content, a rope id it lacks) is left in error().
    PlayVerdict Run(const std::filesystem::path& diagram, std::ostream& out);
    const std::string& error() const { return error_; }

    static const char* Name(PlayVerdict verdict);

private:
    PlayScript script_;
    std::string error_;
};

}  // namespace wf
