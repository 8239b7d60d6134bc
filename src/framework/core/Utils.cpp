/*
 * Stateless helpers that walk an object tree to change sorting orders or layers, build a sheet
 * address, or turn vectors into angles and canvas positions. Those that take a pointer accept null
 * and then change nothing or return an empty list.
 */
#include "framework/core/Utils.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/FrameworkSettings.h"

namespace wf {

void Utils::SetDeep(GameObject* go, int deep) {
    if (!go) return;
    const auto sprites = go->GetComponentsInChildren<SpriteRenderer>(true);
    if (sprites.empty()) return;
    int lowest = sprites.front()->sortingOrder;
    // The minimum must be known before the first write, since each new order is relative to it:
    // orders 3, 5, 9 with deep 10 become 10, 12, 16.
    for (SpriteRenderer* s : sprites) lowest = std::min(lowest, s->sortingOrder);
    for (SpriteRenderer* s : sprites) s->sortingOrder = deep + s->sortingOrder - lowest;
}

void Utils::SetSpriteRendererSortingLayer(GameObject* go, int depth) {
    if (!go) return;
    // Relative, so calls add up: depth 5 applied twice raises the sprites by 10.
    for (SpriteRenderer* s : go->GetComponentsInChildren<SpriteRenderer>()) s->sortingOrder += depth;
}

bool Utils::IsPointerOverEventSystemObject() {
    const Input* input = Input::Current();
    return input && input->IsPointerOverUi();
}

void Utils::SetLayer(GameObject* go, std::string_view layerName) {
    if (!go) return;
    const int layer = Layers::NameToLayer(layerName);
    if (layer < 0) {
        Log::Warning(Str("Utils.SetLayer: no layer named \"", layerName, "\" (object \"", go->name(), "\")"));
        return;
    }
    // A std::function because the lambda calls itself; the layer was looked up once, before the
    // walk.
    std::function<void(GameObject&)> apply = [&](GameObject& g) {
        g.SetLayer(layer);
        for (GameObject* child : g.ChildObjects()) apply(*child);
    };
    apply(*go);
}

std::string Utils::GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid) {
    return Str(FrameworkSettings::GoogleSheetHost(), "/spreadsheets/d/", idsheet,
               "/export?format=csv&id=", idsheet, "&gid=", idgid);
}

std::vector<Transform*> Utils::GetAllChilds(Transform* t) {
    std::vector<Transform*> out;
    if (!t) return out;
    std::function<void(Transform&)> walk = [&](Transform& parent) {
        for (Transform* child : parent.children()) {
            out.push_back(child);
            walk(*child);
        }
    };
    walk(*t);
    return out;
}

float Utils::ToAngle(Vec2 v) {
    // Passing x before y measures from straight up, positive to the right. Left (-1, 0) gives -90
    // and returns 90; right (1, 0) gives 90 and returns 270.
    const float a = std::atan2(v.x, v.y) * 57.29578f;
    return a < 0 ? -a : 360.0f - a;
}

Vec2 Utils::WorldPositionToScreenPosition(Vec2 canvasSize, Vec2 viewportPosition, Vec2 offset) {
    // On a 1080 by 1920 canvas without offset, (0.5, 0.5) gives (0, 0) and (1, 0) gives (540,
    // -960).
    return {viewportPosition.x * canvasSize.x - canvasSize.x / 2 + offset.x,
            viewportPosition.y * canvasSize.y - canvasSize.y / 2 + offset.y};
}

}  // namespace wf
