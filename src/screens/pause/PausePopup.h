#pragma once
// The pause popup of a level: continue, restart the level from its first sub-level, or go home.

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;

class PausePopup : public GUIBase {
  public:
    Handle<Button> btnContinue, btnRestart, btnHome;

    // Opening shows the medium-rectangle advert; every way out hides it.
    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickContinue();
    void OnClickRestart();
    void OnClickHome();
    void OnBackKeyAndroid() override { OnClickContinue(); }

    void Awake() override;

    static void RegisterType();

  private:
    bool wired_ = false;
};

}  // namespace wf
