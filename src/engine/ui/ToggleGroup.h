#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class Toggle;

class ToggleGroup : public Component {
  public:
    static void Register();

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off (telling them).
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

  private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace wf
