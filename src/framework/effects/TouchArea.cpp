/*
 * Lets a child graphic take taps for the nearest Selectable at or above it, and works out the
 * whole rectangle in which a button can be hit. Both the hit test and the rectangle find the owner
 * through OwnerOf, so they agree on which control an area belongs to.
 */
#include "framework/effects/TouchArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace wf {

namespace {

// The search begins at the area's own object and climbs, so with nested controls the innermost one
// wins.
const Selectable* OwnerOf(const GameObject& area) {
    for (const GameObject* g = &area; g; g = g->ParentObject())
        if (const auto* control = g->GetComponent<Selectable>()) return control;
    return nullptr;
}

}  // namespace

void TouchArea::RegisterType() {
    TypeRegistry::Global().Register<TouchArea>("TouchArea");
}

bool TouchArea::Raycast(Vec2 canvasPoint) const {
    const Selectable* owner = OwnerOf(gameObject());
    return owner && owner->IsInteractable() && Graphic::Raycast(canvasPoint);
}

UiRect TouchArea::CanvasRectOf(const RectTransform& button) {
    UiRect r = button.CanvasRect();
    const Selectable* control = button.GetComponent<Selectable>();
    for (TouchArea* area : button.gameObject().GetComponentsInChildren<TouchArea>()) {
        // An area under a nested control belongs to that control and must not widen this one.
        if (!area->enabled() || OwnerOf(area->gameObject()) != control) continue;
        const RectTransform* rt = area->rectTransform();
        if (!rt) continue;
        const UiRect a = rt->CanvasRect();
        // The result is the box around both rectangles: x from 100 to 150 joined with an area from
        // 80 to 170 gives 80 to 170.
        r = UiRect::FromMinMax({std::min(r.x, a.x), std::min(r.y, a.y)},
                               {std::max(r.xMax(), a.xMax()), std::max(r.yMax(), a.yMax())});
    }
    return r;
}

}  // namespace wf
