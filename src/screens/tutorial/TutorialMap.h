#pragma once
// The tutorial overlay of a tutorial sub-level: the sub-level's tutorial content placed over the
// level, dismissed with continue.

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class Transform;

class TutorialMap : public GUIBase {
  public:
    Handle<Transform> parentTrans;
    Handle<Button> btnContinue;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickContinue();

    void Awake() override;
    void OnDestroy() override;

    static void RegisterType();

  private:
    bool wired_ = false;
};

}  // namespace wf
