#pragma once
// Runs every tween once a frame, after the frame routines. Tweens on game time move by the
// frame's scaled time (not at all at time scale 0); tweens set to real time by the real frame time.

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Tween.h"

namespace wf {

class TweenManager final : public EngineModule {
  public:
    TweenManager();
    ~TweenManager() override;
    // The manager of the running engine, or nullptr.
    static TweenManager* Current();
    // Hands a new tween to the running manager; without one it logs a warning and never runs.
    static void Register(const TweenPtr& tween);

    void AfterRoutines() override;

    // Tweens still running on their own (not nested in a sequence).
    int ActiveCount() const;
    // Kills the tweens owned by target, or by a component of target when it is a GameObject.
    // Returns how many were killed.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;

  private:
    void Add(const TweenPtr& tween);
    std::vector<TweenPtr> Live() const;

    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;  // made while the tweens were being advanced; they start next frame
    bool advancing_ = false;
};

}  // namespace wf
