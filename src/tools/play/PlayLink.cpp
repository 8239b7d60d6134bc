/*
 * Passes each call on to the recording base first, then mirrors it in the state and flags that the
 * play loop reads; only the first verdict and its time are kept.
 */
#include "tools/play/PlayLink.h"

#include "engine/core/Time.h"

namespace wf {

void PlayLink::Process(bool isWin) {
    RecordingGameplayLink::Process(isWin);
    state = GameState::End;
    if (verdict) return;
    verdict = isWin;
    verdictTime = Time::time();
}

void PlayLink::SetResumeGame() {
    RecordingGameplayLink::SetResumeGame();
    state = GameState::Playing;
}

}  // namespace wf

namespace wf {

void PlayLink::ReloadSublevel() {
    RecordingGameplayLink::ReloadSublevel();
    reloadRequested = true;
}

}  // namespace wf
