/*
 * Holds a warning up for ShowSeconds, then Done hides it and opens the tutorial overlay if the
 * gameplay host asks for one.
 */
#include "screens/warning/WarningScreen.h"

#include "engine/tween/Tweens.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GameplayHost.h"
#include "screens/ScreenCommon.h"

namespace wf {

bool WarningScreen::Show(const GUIParameter& parameter) {
    const bool shown = GUIBase::Show(parameter);
    // Showing again restarts the wait; otherwise the earlier call would also reach Done and hide
    // the screen early.
    if (wait_) wait_->Kill(false);
    Handle<WarningScreen> self(this);
    wait_ = Tweens::DelayedCall(ShowSeconds, [self] {
        if (WarningScreen* w = self.Get()) w->Done();
    });
    return shown;
}

void WarningScreen::OnDestroy() {
    if (wait_) wait_->Kill(false);
    wait_.reset();
}

void WarningScreen::Done() {
    wait_.reset();
    Hide();
    if (GameplayHost::Current().IsShowTutorialMap()) ShowScreen(GUIName::GUI_TutorialMapHandler);
}

}  // namespace wf
