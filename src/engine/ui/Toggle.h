#pragma once
// An on/off control: a click flips it (unless its group needs one on), the graphic shows while on,
// and onValueChanged tells the new value.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace wf {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    static void Register();

    Handle<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value; tells listeners when it changed.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    void Set(bool value, bool notify);
    void RefreshGraphic();

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

}  // namespace wf
