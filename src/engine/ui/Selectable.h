#pragma once
// Base of the controls: the interactable switch (also cleared by any canvas group above), and the
// colour tint of the target graphic for the normal, pressed and disabled looks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace wf {

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    // The switch and every canvas group above allow it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    // Held down with the pointer still over it.
    bool isPressed() const { return pressed_ && inside_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    // Registers the fields every control shares.
    template <class B>
    static B& RegisterSelectableFields(B& builder);
    void RefreshTint();

  private:
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace wf

#include "engine/core/TypeRegistry.h"

namespace wf {

template <>
struct EnumNames<Transition> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, Transition> values[] = {{"None", Transition::None},
                                                                    {"ColorTint", Transition::ColorTint}};
};

template <class B>
B& Selectable::RegisterSelectableFields(B& builder) {
    return builder.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace wf
