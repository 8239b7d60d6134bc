#pragma once
// The debug builds' cheat panel: coins and boosters on demand, and a switch that hides the rest of
// the interface for clean screenshots.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "player/Skill.h"

namespace wf {

class Button;
class GameObject;
class InputField;
class Toggle;

class UICheatCreative : public Component {
  public:
    Handle<Button> btnHide, btnCoin, btnHint, btnCage, btnBOB;
    Handle<Toggle> toggleHideUI;
    Handle<GameObject> groupUI;  // what the switch hides
    Handle<GameObject> panel;    // the cheat buttons, folded away by btnHide
    Handle<GameObject> debug;    // the interface's debug group, folded with them
    Handle<InputField> inputFieldCoin, inputFieldHint, inputFieldCage, inputFieldBOB;
    bool isHideCheat = false;

    void OnHideUI(bool isOn);
    void OnClickHideCheat();
    void OnClickAddCoin();
    void OnClickAddHint();
    void OnClickAddBOB();
    void OnClickAddCage();

    void Awake() override;

    static void RegisterType();

  private:
    // The field's whole number; "Invalid input" in the field and nothing when it is not one.
    bool ReadField(const Handle<InputField>& field, int& out);
    void AddBoosters(const Handle<InputField>& field, Skill skill);
};

}  // namespace wf
