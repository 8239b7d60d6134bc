#pragma once
// Small helpers every screen uses: the press sound, wiring a button to a member, the manager.

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioController.h"
#include "framework/screen/GUIManagerBase.h"
#include "gameplay/driver/GameplayHost.h"

namespace wf {

inline void PlayPressSound() {
    if (auto* audio = AudioController::Instance()) audio->PlaySFX("BtnPress", 1, false, 0);
}

// Calls action on a click of the button while owner exists.
template <class T>
void OnClick(const Handle<Button>& button, T* owner, void (T::*action)()) {
    Button* b = button.Get();
    if (!b) return;
    Handle<T> self(owner);
    b->onClick.AddListener([self, action] {
        if (T* o = self.Get()) (o->*action)();
    });
}

inline void ShowScreen(int index, const GUIParameter& parameter = {}) {
    if (GUIManagerBase* m = GUIManagerBase::Instance()) m->ShowGUI(index, parameter);
}

inline void HideScreen(int index) {
    if (GUIManagerBase* m = GUIManagerBase::Instance()) m->HideGUI(index);
}

}  // namespace wf
