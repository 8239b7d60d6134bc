/*
 * Holds handles to toggles and, when one reports itself on, switches the others off through their
 * own SetIsOn, so that their graphics and listeners follow.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace wf {

void ToggleGroup::Register() {
    TypeRegistry::Global()
        .Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Removing first keeps a toggle listed once, however often it registers.
    UnregisterToggle(toggle);
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // SetIsOn runs listeners, which may register or unregister toggles; looping over a copy keeps
    // the iteration valid.
    auto copy = toggles_;
    for (auto& h : copy)
        if (Toggle* t = h.Get(); t && t != toggle && t->isOn()) {
            // Bypass the keep-one rule: the new one is already on.
            bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

}  // namespace wf
