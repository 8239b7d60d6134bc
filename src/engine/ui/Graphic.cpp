/*
 * Gives drawn elements their shared base: a guaranteed RectTransform on Awake, their placement on
 * the canvas, a rectangular hit test and the tinted colour.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace wf {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

UiPlacement Graphic::Placement() const {
    UiPlacement p;
    RectTransform* rt = rectTransform();
    if (!rt) return p;
    UiRect r = rt->rect();
    // Three mapped corners describe the result: edge lengths give size and scale, and the bottom
    // edge's direction gives the rotation. A 100x50 rectangle scaled by 2 and turned 90 degrees
    // has ex (0, 200) and ey (-100, 0), hence 200x100 about its centre.
    Vec2 o = rt->LocalToCanvas(r.min());
    Vec2 ex = rt->LocalToCanvas({r.xMax(), r.y}) - o;
    Vec2 ey = rt->LocalToCanvas({r.x, r.yMax()}) - o;
    float w = ex.Length(), h = ey.Length();
    p.scale = {r.width > 0 ? w / r.width : 1, r.height > 0 ? h / r.height : 1};
    p.rotation = w > 1e-6f ? std::atan2(ex.y, ex.x) * kRad2Deg : 0;
    Vec2 centre = o + (ex + ey) * 0.5f;
    p.pivot = centre;
    p.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    return p;
}

bool Graphic::Raycast(Vec2 canvasPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsCanvasPoint(canvasPoint);
}

Color Graphic::FinalColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
}

}  // namespace wf
