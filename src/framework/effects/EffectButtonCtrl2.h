#pragma once
// The press effect for a button made of several pieces (booster buttons): every target sinks and,
// with useAlpha, is tinted while pressed. A blocked button ignores presses and keeps its targets
// tinted, so it reads as unavailable.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/effects/EffectButtonCtrl.h"

namespace wf {

class Graphic;
class Transform;

class EffectButtonCtrl2 : public Component {
  public:
    std::vector<Handle<Transform>> objBtnScales;  // empty: this object's transform
    std::vector<Handle<Graphic>> graphicColors;   // with useListGraphicOption: as listed
    float duration = 0.2f;
    ScaleOption scaleOption;
    Vec3 currentScale{1, 1, 1};
    bool useAlpha = false;
    bool useConstantAlpha = false;
    float currentA = 1;
    Vec3 scaleAdd{-0.1f, -0.1f, 0};
    Color targetColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color defaultColor = Color::White();
    bool useListGraphicOption = false;
    bool isBlock = false;

    void OnPointerDown();
    void OnRelease();
    // Blocks or frees the button; the targets are gathered again from the graphics below.
    void SetBlockBtn(bool block);

    void Awake() override;
    void Start() override;

    static void RegisterType();

  private:
    // Every graphic below the button except its own (or the listed ones).
    void CollectTargets();
    void Apply(Vec3 scale, Color tint);
    std::vector<Handle<Graphic>> targets_;
    bool wired_ = false;
};

}  // namespace wf
