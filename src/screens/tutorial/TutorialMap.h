#pragma once
// The tutorial overlay of a tutorial sub-level: the sub-level's tutorial content placed over the
// level. It lets touches through, so the player plays while it shows; the rope cutter and the
// boosters move its steps on (or hide it) through the cutter's tutorial hook, which the overlay
// answers while it exists.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class GameObject;
class CheckStepTutorial;
class Transform;

class TutorialMap : public GUIBase {
  public:
    // The page of a hint tutorial's content about cutting the blinking rope, shown once hint mode
    // is on (its earlier pages point at the hint button, which has just been used).
    static constexpr int HintModeStep = 3;

    Handle<Transform> parentTrans;
    Handle<Button> btnContinue;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickContinue();
    // Moves the placed content on by one step; nothing when the overlay is hidden or the content
    // has no steps.
    void AdvanceStep();
    // True while the overlay is up (or on its way up).
    bool IsOpen() const;
    // The step switcher of the placed content, or nullptr.
    CheckStepTutorial* Steps() const;

    void Awake() override;
    void OnDestroy() override;

    static void RegisterType();

  private:
    class CutterLink;
    std::unique_ptr<CutterLink> cutterLink_;
    bool IsHintTutorial() const;

    Handle<GameObject> content_;
    std::string placedId_;       // the placed tutorial's Id
    bool hintStepShown_ = false;  // its hint-mode page came up since it was placed
    bool wired_ = false;
};

}  // namespace wf
