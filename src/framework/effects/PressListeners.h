#pragma once
// The press effects listen to their button the same way: down presses, and a click, a release or
// the pointer leaving all let go.

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace wf {

// Wires button's press events to effect->OnPointerDown() and effect->OnRelease(); the listeners
// read as nothing once the effect is destroyed.
template <typename Effect>
void ListenToPresses(Button& button, Effect* effect) {
    Handle<Effect> self(effect);
    button.onPointerDown.AddListener([self] {
        if (self) self->OnPointerDown();
    });
    auto release = [self] {
        if (self) self->OnRelease();
    };
    button.onClick.AddListener(release);
    button.onPointerUp.AddListener(release);
    button.onPointerExit.AddListener(release);
}

}  // namespace wf
