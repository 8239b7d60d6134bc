#pragma once
// Steps through a tutorial's pages inside tutorial content: each tap shows the next one.

#include "engine/core/Object.h"
#include "engine/core/Component.h"

namespace wf {

class Button;
class VisualStateSwitcher;

class CheckStepTutorial : public Component {
  public:
    Handle<VisualStateSwitcher> state;
    Handle<Button> btnNext;
    int count = 0;

    void OnClickStep();
    void NextStep(int value);
    // True on the last page when that page has nothing on it: the tutorial has been followed.
    bool IsDone() const;

    void Awake() override;

    static void RegisterType();

  private:
    void ShowStep(int step);
};

}  // namespace wf
