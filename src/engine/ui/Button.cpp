/*
 * Passes the pointer events a button receives on to its UiEvents. A click goes through Press,
 * which checks that the button is active, enabled and interactable; the other handlers let
 * Selectable react before they invoke.
 */
#include "engine/ui/Button.h"

namespace wf {

void Button::Register() {
    auto b = TypeRegistry::Global().Register<Button>("Button");
    RegisterSelectableFields(b);
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    onPointerUp.Invoke();
}

void Button::OnPointerExit(PointerEventData& e) {
    Selectable::OnPointerExit(e);
    onPointerExit.Invoke();
}

}  // namespace wf
