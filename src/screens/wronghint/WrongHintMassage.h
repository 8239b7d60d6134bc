#pragma once
// Told when the player cut against the hint: restart the level, or try the hint again.

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;

class WrongHintMassage : public GUIBase {
  public:
    Handle<Button> btnRestart, btnHintAgain;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickRestart();
    void OnClickHintAgain();

    void Awake() override;

    static void RegisterType();

  private:
    bool wired_ = false;
};

}  // namespace wf
