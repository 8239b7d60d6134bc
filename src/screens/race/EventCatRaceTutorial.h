#pragma once
// The two-step overlay that introduces the race the first time it starts: step 1 says what the
// race is, step 2 points the hand at a copy of the race button shown above the overlay; pressing
// it (or the overlay's next control) ends the tutorial and runs its close action.

#include <functional>

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class GameObject;
class RectTransform;

class EventCatRaceTutorial : public GUIBase {
  public:
    enum class CurrentStep { Step_1 = 1, Step_2 = 2 };
    struct Data {
        std::function<void()> OnCLoseAction;
    };
    // The race button the copy is made of: the showed result screen's, else the level map's.
    static constexpr const char* RaceButtonName = "RaceButton";
    // A popup that asked to open while the tutorial was up (the rating offer): shown once the
    // player has finished the tutorial, so the two never stand over each other.
    static inline std::function<void()> ThenShow;

    Handle<GameObject> Hand;
    Handle<GameObject> Step1, Step2;
    Handle<Button> btnNext;
    Handle<RectTransform> originObjectTransform;
    Handle<GameObject> cloneObjectTransform;
    CurrentStep currentStep = CurrentStep::Step_1;
    Data data;

    bool Show(const GUIParameter& parameter = {}) override;
    void Hide(const GUIParameter& parameter = {}) override;
    void OnBackKeyAndroid() override { OnClickNextStep(0); }
    void OnClickNextStep(int value);
    void SetCurrentStep(CurrentStep step);

    // A copy of source under parent at the source's place on the canvas; the source is hidden
    // when asked. Nullptr when the source cannot be copied.
    static GameObject* CloneObject(GameObject& source, RectTransform& parent, bool hideSource);

    void Awake() override;
    void LateUpdate() override;

    static void RegisterType();

  private:
    void ShowStep2();
    void DropCopy();
    bool wired_ = false;
};

}  // namespace wf
