#pragma once
// A control that runs onClick when pressed and released over it while interactable. The press,
// release and leaving events are there for press effects.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace wf {

class Button : public Selectable, public IPointerClickHandler {
  public:
    static void Register();

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onPointerExit;

    // Runs onClick as a tap would (when interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
};

}  // namespace wf
