#pragma once
// Plays one sub-level headless through the real rope cutter and referee: builds the diagram as
// the game does, feeds scripted swipes through the engine's scripted input, and writes a
// timeline of cuts, state changes, landings and the verdict.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tools/play/PlayScript.h"

namespace wf {

enum class PlayVerdict { Won = 0, Lost = 1, None = 2, ContentError = 3 };

class HeadlessPlay;

class PlaySession {
public:
    explicit PlaySession(PlayScript script) : script_(std::move(script)) {}

    // Called after every frame of the play with the time since it started; what it writes joins
    // the timeline. One watcher per session; empty for none.
    using FrameWatcher = std::function<void(HeadlessPlay& play, float seconds, std::ostream& out)>;
    void SetFrameWatcher(FrameWatcher watcher) { watcher_ = std::move(watcher); }

    // Plays the diagram; the timeline goes to out, ending with "verdict: won|lost|none". A
    // content error (the file, its content, a rope id it lacks) is left in error().
    PlayVerdict Run(const std::filesystem::path& diagram, std::ostream& out);
    const std::string& error() const { return error_; }

    static const char* Name(PlayVerdict verdict);

private:
    PlayScript script_;
    FrameWatcher watcher_;
    std::string error_;
};

}  // namespace wf
