/*
 * Flips an on/off value and keeps the graphic, the group's other toggles and the listeners in step
 * with it. Clicks and both setters end in Set, which may refuse the change; enabling the toggle or
 * giving it a group also announces it to that group if it is on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace wf {

void Toggle::Register() {
    auto b = TypeRegistry::Global().Register<Toggle>("Toggle");
    RegisterSelectableFields(b)
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group_);
}

void Toggle::Awake() {
    Selectable::Awake();
    RefreshGraphic();
}

void Toggle::OnEnable() {
    if (auto* g = group_.Get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (auto* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = group_.Get()) old->UnregisterToggle(this);
    group_.Reset(group);
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = group_.Get();
    // The last one on in a group that needs one stays on.
    if (!value && isOn_ && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() <= 1)
        return;
    if (value == isOn_) return;
    isOn_ = value;
    RefreshGraphic();
    // isOn_ is already true here, so the group's other toggles go off and tell their listeners
    // before this toggle's own listeners hear of the change.
    if (value && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::RefreshGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace wf
