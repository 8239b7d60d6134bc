/*
 * Works out a canvas's scale and size and converts between world space and canvas pixels. The
 * answers come from Remember, which caches them for one layout or drawing pass; enabling and
 * disabling call ForgetPass. Only a canvas that is a root when enabled is added to UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wf {

template <>
struct EnumNames<RenderMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, RenderMode> values[] = {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}};
};

void Canvas::Register() {
    TypeRegistry::Global()
        .Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("renderMode", &Canvas::renderMode);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    RectTransform::ForgetPass();
    static uint64_t stamps = 0;
    // Stamped before AddCanvas, so the canvas already holds its new place among equals when it is
    // added.
    enableStamp_ = ++stamps;
    if (isRootCanvas()) UiSystem::Ensure().AddCanvas(this);
}

void Canvas::OnDisable() {
    RectTransform::ForgetPass();
    if (auto* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

void Canvas::Remember() const {
    const uint32_t pass = RectTransform::PassStamp();
    // A pass stamp of 0 means no pass is running, and then everything is worked out again on each
    // call.
    if (pass && memoStamp_ == pass) return;
    rootMemo_ = true;
    for (const GameObject* g = gameObject().ParentObject(); g; g = g->ParentObject())
        if (g->GetComponent<Canvas>()) {
            rootMemo_ = false;
            break;
        }
    scaleMemo_ = 1.0f;
    Vec2 screen = UiSystem::ScreenSizeOrDefault();
    if (!rootMemo_) {
        if (auto* rt = GetComponent<RectTransform>())
            if (Canvas* root = rt->rootCanvas()) scaleMemo_ = root->scaleFactor();
    } else if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaleMemo_ = scaler->ScaleFactorFor(screen);
    }
    // A 1080x1920 screen at scale 0.5 gives a canvas of 2160x3840; a scale of zero or less falls
    // back to the plain screen size.
    sizeMemo_ = scaleMemo_ > 0 ? screen / scaleMemo_ : screen;
    memoStamp_ = pass;
}

bool Canvas::isRootCanvas() const {
    Remember();
    return rootMemo_;
}

float Canvas::scaleFactor() const {
    Remember();
    return scaleMemo_;
}

Vec2 Canvas::size() const {
    Remember();
    return sizeMemo_;
}

// The canvas's local origin lies at its pivot, while canvas points count from bottom-left. At
// 1080x1920 with a centred pivot the offset is (540, 960), which WorldToCanvas adds and
// CanvasToWorld takes off.
Vec2 Canvas::PivotOffset() const {
    Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = GetComponent<RectTransform>()) pivot = rt->pivot();
    Vec2 s = size();
    return {s.x * pivot.x, s.y * pivot.y};
}

Vec2 Canvas::WorldToCanvas(Vec3 world) const {
    return transform().InverseTransformPoint(world).xy() + PivotOffset();
}

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
    Vec2 local = canvasPoint - PivotOffset();
    return transform().TransformPoint({local.x, local.y, 0});
}

}  // namespace wf
