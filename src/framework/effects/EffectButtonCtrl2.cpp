/*
 * Moves several transforms and tints several graphics together as a button is pressed and
 * released. Awake settles the transforms, the shared resting scale and the tint targets; Start
 * subscribes to the button and applies an initial block. Presses and releases then go through one
 * tween routine, while blocking sets the tint directly and makes both handlers return early.
 */
#include "framework/effects/EffectButtonCtrl2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/effects/PressListeners.h"
#include "engine/ui/Graphic.h"

namespace wf {

void EffectButtonCtrl2::RegisterType() {
    TypeRegistry::Global()
        .Register<EffectButtonCtrl2>("EffectButtonCtrl2")
        .Field("objBtnScales", &EffectButtonCtrl2::objBtnScales)
        .Field("graphicColors", &EffectButtonCtrl2::graphicColors)
        .Field("duration", &EffectButtonCtrl2::duration)
        .Field("scaleOption", &EffectButtonCtrl2::scaleOption)
        .Field("useAlpha", &EffectButtonCtrl2::useAlpha)
        .Field("useConstantAlpha", &EffectButtonCtrl2::useConstantAlpha)
        .Field("scaleAdd", &EffectButtonCtrl2::scaleAdd)
        .Field("targetColor", &EffectButtonCtrl2::targetColor)
        .Field("defaultColor", &EffectButtonCtrl2::defaultColor)
        .Field("useListGraphicOption", &EffectButtonCtrl2::useListGraphicOption)
        .Field("isBlock", &EffectButtonCtrl2::isBlock);
}

void EffectButtonCtrl2::CollectTargets() {
    targets_.clear();
    if (useListGraphicOption) {
        // The listed graphics are taken as they are, so the button's own graphic may be among them
        // here.
        targets_ = graphicColors;
        return;
    }
    Graphic* own = gameObject().GetComponent<Graphic>();
    // Inactive children are included, so a piece switched on later already carries the tint.
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>(true))
        if (g != own) targets_.emplace_back(g);
}

void EffectButtonCtrl2::Awake() {
    if (objBtnScales.empty()) objBtnScales.emplace_back(&gameObject().transform());
    Transform* first = objBtnScales.front().Get();
    // The first transform's scale stands for all of them, so targets authored at different scales
    // are tweened to one common scale. If the first handle is empty, fixedValue is used even
    // without useFixedValue.
    currentScale = scaleOption.useFixedValue || !first ? scaleOption.fixedValue : first->localScale();
    CollectTargets();
}

void EffectButtonCtrl2::Start() {
    if (wired_) return;
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    wired_ = true;
    ListenToPresses(*button, this);
    // A block set in the template only has its flag at this point; this call gives the targets
    // their tint.
    if (isBlock) SetBlockBtn(true);
}

void EffectButtonCtrl2::Apply(Vec3 scale, Color tint) {
    for (auto& h : objBtnScales)
        if (Transform* t = h.Get()) {
            Tweens::Kill(t);
            DOScale(*t, scale, duration)->SetTarget(t)->SetUpdate(true);
        }
    // Gates the tint tween only; scaling has already started above, and SetBlockBtn tints
    // regardless of this flag.
    if (!useAlpha) return;
    for (auto& h : targets_)
        if (Graphic* g = h.Get()) {
            // Tinted, not recoloured: the authored colours come back exactly on release.
            Tweens::Kill(g);
            Handle<Graphic> graphic(g);
            Tweens::ColorTo([graphic] { return graphic ? graphic->tint() : Color::White(); },
                            [graphic](Color c) {
                                if (graphic) graphic->SetTint(c);
                            },
                            tint, duration)
                ->SetTarget(g)
                ->SetUpdate(true);
        }
}

void EffectButtonCtrl2::OnPointerDown() {
    // Without this check a press would start tint tweens over the blocked look.
    if (isBlock) return;
    Apply(currentScale + scaleAdd, targetColor);
}

void EffectButtonCtrl2::OnRelease() {
    if (isBlock) return;
    Apply(currentScale, defaultColor);
}

void EffectButtonCtrl2::SetBlockBtn(bool block) {
    isBlock = block;
    // Gathered again because children may have been added or removed since Awake.
    CollectTargets();
    for (auto& h : targets_)
        if (Graphic* g = h.Get()) {
            // A press or release tween still running would otherwise overwrite the tint set on the
            // next line.
            Tweens::Kill(g);
            g->SetTint(block ? targetColor : defaultColor);
        }
}

}  // namespace wf
