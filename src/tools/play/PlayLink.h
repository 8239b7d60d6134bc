#pragma once
// The gameplay driver as a headless play sees it: a recording link that also does what the
// driver's state machine does with the calls it gets (a verdict ends play, a resume restarts
// it), and remembers when the first verdict came.

#include <optional>

#include "puzzle/GameplayLink.h"

namespace wf {

class PlayLink : public RecordingGameplayLink {
public:
    void Process(bool isWin) override;
    void SetResumeGame() override;
    void ReloadSublevel() override;

    // The first verdict and the game time it came at; empty while undecided.
    std::optional<bool> verdict;
    float verdictTime = 0;
    // The hint booster asked for the sub-level to be built again; the play does it after the frame.
    bool reloadRequested = false;
};

}  // namespace wf
