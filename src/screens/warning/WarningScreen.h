#pragma once
// A warning shown when a hard or special sub-level starts: it stays 2 s, then gives way to the
// sub-level's tutorial when it has one.

#include "engine/tween/Tween.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class WarningScreen : public GUIBase {
  public:
    static constexpr float ShowSeconds = 2.0f;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnDestroy() override;

  private:
    void Done();
    // A delayed call rather than a routine of this object: hiding deactivates the object that
    // would own the routine while it still runs.
    TweenPtr wait_;
};

// The hard-level warning.
class WarningHardScreen : public WarningScreen {};
// The special-level warning.
class WarningSpacialScreen : public WarningScreen {};

}  // namespace wf
