#pragma once
// The press effect of a button: it sinks to a smaller scale (and optionally fades to half) while
// pressed and springs back on release or when the pointer leaves. Listens to the Button on its
// own object.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

class Graphic;
class Transform;

struct ScaleOption {
    Vec3 fixedValue{1, 1, 1};
    bool useFixedValue = false;
};

template <>
struct FieldCodec<ScaleOption> {
    // { "fixedValue": [x, y, z], "useFixedValue": true }
    static bool Read(const nlohmann::json& j, ScaleOption& out, FieldContext& ctx);
};

class EffectButtonCtrl : public Component {
  public:
    Handle<Transform> objBtnScale;  // empty: this object's transform
    Handle<Graphic> graphicColor;   // empty: the graphic on this object
    float duration = 0.2f;
    ScaleOption scaleOption;
    Vec3 currentScale{1, 1, 1};
    bool useAlpha = false;
    bool useConstantAlpha = false;
    float currentA = 1;
    Vec3 scaleAdd{-0.1f, -0.1f, 0};

    void OnPointerDown();
    // Click and pointer exit both bring the button back.
    void OnRelease();

    void Awake() override;
    void Start() override;

    static void RegisterType();

  private:
    Transform* Target() const;
    Graphic* TargetGraphic() const;
    void TweenTo(Vec3 scale, float alpha);
    bool wired_ = false;
};

}  // namespace wf
