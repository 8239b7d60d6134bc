#pragma once
// The story screen between sub-levels: the chapter's picture spins and grows in, and the continue
// button appears 2.5 s later to let the level go on.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class Image;

class StoryScreen : public GUIBase {
  public:
    static constexpr float RevealSeconds = 1.5f;
    static constexpr float ContinueAfter = 2.5f;

    std::function<void()> ContinueAction;
    Handle<Button> btnContinue;
    Handle<Image> photoStory;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickContinue();

    void Awake() override;

    static void RegisterType();

  private:
    Routine Reveal();
    RoutineId reveal_ = 0;
    bool wired_ = false;
};

}  // namespace wf
