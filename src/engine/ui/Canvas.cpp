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
    static uint64_t stamps = 0;
    enableStamp_ = ++stamps;
    if (isRootCanvas()) UiSystem::Ensure().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().ParentObject(); g; g = g->ParentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (auto* rt = GetComponent<RectTransform>())
            if (Canvas* root = rt->rootCanvas()) return root->scaleFactor();
    }
    Vec2 screen = UiSystem::ScreenSizeOrDefault();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(screen);
    return 1.0f;
}

Vec2 Canvas::size() const {
    Vec2 screen = UiSystem::ScreenSizeOrDefault();
    float f = scaleFactor();
    return f > 0 ? screen / f : screen;
}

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
