/*
 * Keeps the pressed and inside flags of a control up to date from pointer events and turns them,
 * with the interactable state, into a tint on the target graphic. Each handler changes its flags
 * first and then calls RefreshTint, which picks disabled before pressed before normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace wf {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Forgetting the press keeps the control from looking pressed again if it is switched back on
    // while the pointer rests on it.
    if (!value) pressed_ = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    RefreshTint();
}

// Groups above may change without telling us, so the look is checked once a frame.
void Selectable::LateUpdate() {
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = !IsInteractable() ? colors.disabledColor
              : isPressed()     ? colors.pressedColor
                                : colors.normalColor;
    // The multiplier scales the colour channels only; alpha passes through unchanged.
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a};
    g->SetTint(c);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a control that is not interactable is not remembered, so enabling it mid-press
    // does not show it as pressed.
    pressed_ = IsInteractable();
    inside_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    RefreshTint();
}

}  // namespace wf
