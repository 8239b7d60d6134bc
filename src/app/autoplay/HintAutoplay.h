#pragma once
// `whiskerfall --autoplay-hints ROUNDS`: plays the whole catalogue, level after level, each
// sub-level by its hint order swiped through the real rope cutter, ROUNDS times in one process,
// then quits. Each round ends on one line with what was won and the memory the process holds:
//
//   autoplay: round R of N: L levels, W sub-levels won, X lost, U undecided; memory M MB
//
// and the run on "autoplay: memory after round 1 M MB, at most M MB later (+P %)". A long run is
// the soak test of the game's own flow: scene loads, map builds, ropes, routines and tweens over
// and over, where anything kept by mistake shows as memory that keeps growing.
// Lives on an object that survives scene loads; looks at the driver once per frame.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class LevelManager;
class RopeParent;

class HintAutoplay : public Component {
  public:
    // Makes the player; the game's start-up then goes straight on to firstLevel.
    static HintAutoplay* Start(int rounds, int firstLevel);
    // The program's exit status: 0 once every sub-level of every round was won, else 1 (also when
    // the run was stopped before the last round ended).
    static int ExitCode();

    void Update() override;

    // Seconds a sub-level may go on without a verdict once its last hint rope is cut.
    static constexpr float UndecidedAfter = 20.0f;
    // Seconds of calm (nothing falling) before the next hint rope is cut.
    static constexpr float HintPause = 0.5f;
    // Seconds from a level's last verdict to the next level's start: the result screen has come.
    static constexpr float ResultPause = 4.0f;

  private:
    enum class Phase { Loading, Playing, Finishing };
    // The offers a level opens on the way (a chest, the parrot, the last chance) are answered as
    // their close buttons answer: the hints are played without anything bought.
    void AnswerOffers();
    void Begin(LevelManager& referee);
    void CutNextHint(LevelManager& referee);
    // Counts the sub-level's outcome; decided is false when no verdict came.
    void Verdict(bool decided, bool won);
    void NextLevel();
    void EndRound();
    void Finish();
    void Say(const std::string& line) const;
    // Resident memory of the process in MB, read from the system.
    static double ResidentMB();

    int rounds_ = 1;
    int round_ = 1;
    int firstLevel_ = 1;
    int level_ = 1;
    int maxLevel_ = 0;
    Phase phase_ = Phase::Loading;
    float phaseSince_ = 0;
    Handle<LevelManager> referee_;
    int nextHint_ = 0;  // < 0 once every hint rope is cut
    float calmSince_ = -1;
    float lastCutAt_ = 0;
    bool levelFailed_ = false;
    // Per round.
    int levels_ = 0, won_ = 0, lost_ = 0, undecided_ = 0;
    bool anyNotWon_ = false;
    double firstRoundMB_ = 0, largestLaterMB_ = 0;
    inline static int exitCode_ = 1;
};

}  // namespace wf
