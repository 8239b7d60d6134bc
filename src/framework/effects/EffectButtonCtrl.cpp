/*
 * Shrinks a target and optionally fades a graphic while a button is pressed. Awake records the
 * resting scale and alpha, Start subscribes to the button, and each press or release then tweens
 * towards values worked out from that resting state. The codec at the top reads the scale option
 * from JSON.
 */
#include "framework/effects/EffectButtonCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/effects/PressListeners.h"
#include "engine/ui/Graphic.h"

namespace wf {

bool FieldCodec<ScaleOption>::Read(const nlohmann::json& j, ScaleOption& out, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected { \"fixedValue\": [x, y, z], \"useFixedValue\": true|false }");
        return false;
    }
    // Both keys are optional, and an absent one leaves its member as it was. Since fixedValue is
    // stored first, a bad useFixedValue returns false with fixedValue already changed.
    if (auto it = j.find("fixedValue"); it != j.end() && !FieldCodec<Vec3>::Read(*it, out.fixedValue, ctx)) return false;
    if (auto it = j.find("useFixedValue"); it != j.end()) {
        if (!it->is_boolean()) {
            ctx.Error("useFixedValue: expected true or false");
            return false;
        }
        out.useFixedValue = it->get<bool>();
    }
    return true;
}

void EffectButtonCtrl::RegisterType() {
    TypeRegistry::Global()
        .Register<EffectButtonCtrl>("EffectButtonCtrl")
        .Field("objBtnScale", &EffectButtonCtrl::objBtnScale)
        .Field("graphicColor", &EffectButtonCtrl::graphicColor)
        .Field("duration", &EffectButtonCtrl::duration)
        .Field("scaleOption", &EffectButtonCtrl::scaleOption)
        .Field("useAlpha", &EffectButtonCtrl::useAlpha)
        .Field("useConstantAlpha", &EffectButtonCtrl::useConstantAlpha)
        .Field("scaleAdd", &EffectButtonCtrl::scaleAdd);
}

Transform* EffectButtonCtrl::Target() const {
    if (Transform* t = objBtnScale.Get()) return t;
    return &gameObject().transform();
}

Graphic* EffectButtonCtrl::TargetGraphic() const {
    if (Graphic* g = graphicColor.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void EffectButtonCtrl::Awake() {
    // Has to be read before any press tween moves the target, as release returns to this scale.
    currentScale = scaleOption.useFixedValue ? scaleOption.fixedValue : Target()->localScale();
    // With useConstantAlpha, currentA is not taken from the graphic; left at its default of 1, a
    // press fades to 0.5 and a release to 1.
    if (!useConstantAlpha)
        if (Graphic* g = TargetGraphic()) currentA = g->color.a;
}

void EffectButtonCtrl::Start() {
    // Guards against subscribing twice; without a button the flag stays false, so a later call
    // could still wire it.
    if (wired_) return;
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    wired_ = true;
    ListenToPresses(*button, this);
}

void EffectButtonCtrl::TweenTo(Vec3 scale, float alpha) {
    Transform* t = Target();
    // Ends the tween still running on this target, so a quick release does not compete with the
    // press for the same scale.
    Tweens::Kill(t);
    DOScale(*t, scale, duration)->SetTarget(t)->SetUpdate(true);
    if (!useAlpha) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Tweens::Kill(g);
    Handle<Graphic> graphic(g);
    Tweens::Fade([graphic] { return graphic ? graphic->color : Color::White(); },
                 [graphic](Color c) {
                     if (graphic) graphic->color = c;
                 },
                 alpha, duration)
        ->SetTarget(g)
        ->SetUpdate(true);
}

void EffectButtonCtrl::OnPointerDown() {
    if (Button* b = gameObject().GetComponent<Button>(); b && !b->IsInteractable()) return;
    // Offsets the resting scale, not the present one, so repeated presses do not sink deeper: (1,
    // 1, 1) goes to (0.9, 0.9, 1) with the default scaleAdd.
    TweenTo(currentScale + scaleAdd, currentA * 0.5f);
}

// One press can let go more than once, for example by pointer up and then click; each call aims at
// the same resting values, so the end state is the same.
void EffectButtonCtrl::OnRelease() { TweenTo(currentScale, currentA); }

}  // namespace wf
