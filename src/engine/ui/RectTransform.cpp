/*
 * Works out each rectangle's size and position from its anchors, pivot, sizeDelta and
 * anchoredPosition, and writes the position to the Transform. Sizes are found by recursion up the
 * parents, while a tree walk places the objects below. During a pass, sizes and root canvases are
 * remembered under a shared stamp, so a change that affects them must call ForgetPass. A Transform
 * moved from outside is taken over as a new anchoredPosition before the next layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace wf {

namespace {
uint32_t g_pass = 0;       // the running pass's stamp; 0: none
uint32_t g_lastStamp = 0;  // the last stamp handed out
int g_passDepth = 0;

uint32_t NextStamp() {
    if (++g_lastStamp == 0) ++g_lastStamp;  // 0 means "no pass"
    return g_lastStamp;
}
}  // namespace

RectTransform::PassScope::PassScope() {
    // Scopes may nest: only the outermost takes a stamp and, on leaving, ends the remembering.
    if (g_passDepth++ == 0) g_pass = NextStamp();
}
RectTransform::PassScope::~PassScope() {
    if (--g_passDepth == 0) g_pass = 0;
}
uint32_t RectTransform::PassStamp() {
    return g_pass;
}
void RectTransform::ForgetPass() {
    // A new stamp makes all remembered values stale at once, without visiting any object.
    if (g_pass) g_pass = NextStamp();
}

void RectTransform::Register() {
    TypeRegistry::Global()
        .Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

void RectTransform::Awake() {
    // Templates give anchoredPosition; the Transform's authored position is replaced by the layout.
    haveWritten_ = false;
    ForgetPass();
    ApplyLayout();
}

void RectTransform::OnEnable() {
    // Inactive children are laid out too.
    ApplyLayoutTree(gameObject(), false);
}

void RectTransform::ApplyLayoutTree(GameObject& g, bool activeOnly) {
    LayOutTree(g, activeOnly, false, nullptr);
}

void RectTransform::LayOutTree(GameObject& g, bool activeOnly, bool belowCanvas, const RectTransform* parent) {
    // Nothing below a canvas is a root canvas, so there the question is left out; there the
    // parent's rectangle is the one this walk has just come from.
    auto* rt = g.GetComponent<RectTransform>();
    // A null parent here means the object above has no RectTransform, the same answer parentRect
    // would give.
    if (rt) belowCanvas ? rt->PlaceByLayout(parent) : rt->ApplyLayout();
    // Set only after this object is placed, because it may itself be the root canvas.
    belowCanvas = belowCanvas || g.GetComponent<Canvas>();
    // Children by index: layout changes no hierarchy, and a copied child list per object was most
    // of the pass's allocations.
    for (size_t i = 0; i < g.ChildCount(); ++i)
        if (GameObject* child = g.ChildAt(i); !activeOnly || child->activeInHierarchy())
            LayOutTree(*child, activeOnly, belowCanvas, rt);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    // Stamp 0 is also what gets stored outside a pass, so the test of g_pass keeps such values
    // from being reused.
    if (g_pass && rootStamp_ == g_pass) return rootMemo_;
    Canvas* found = nullptr;
    // The walk goes on past the first canvas, so the topmost one wins.
    for (const GameObject* g = &gameObject(); g; g = g->ParentObject())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    rootStamp_ = g_pass;
    rootMemo_ = found;
    return found;
}

Vec2 RectTransform::size() const {
    if (g_pass && sizeStamp_ == g_pass) return sizeMemo_;
    Vec2 s;
    // A root canvas is as big as the screen in canvas pixels; everything else follows its parent.
    if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        s = canvas->size();
    } else {
        Vec2 span{};
        if (RectTransform* p = parentRect()) {
            Vec2 ps = p->size();
            // A parent 800 wide with anchors at 0.25 and 0.75 spans 400; a sizeDelta of -20 then
            // makes 380.
            span = {ps.x * (anchorMax_.x - anchorMin_.x), ps.y * (anchorMax_.y - anchorMin_.y)};
        }
        s = span + sizeDelta_;
    }
    sizeStamp_ = g_pass;
    sizeMemo_ = s;
    return s;
}

UiRect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's space from which anchoredPosition counts; the pivot picks the place
// between the anchors. For a parent 800 wide with a centred pivot, anchors 0 and 1 and an own
// pivot of 0.25 give x = -400 + 200 = -200.
Vec2 RectTransform::AnchorReference(const RectTransform* p) const {
    if (!p) return {};
    UiRect pr = p->rect();
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// Compares the Transform with what the last layout wrote. If that was 130 from a reference of 100
// and the Transform is now at 150, anchoredPosition becomes 50.
void RectTransform::AdoptMovedTransform() const {
    if (!haveWritten_) return;
    Vec2 now = transform().localPosition().xy();
    if (now != written_) {
        anchoredPosition_ = now - writtenRef_;
        written_ = now;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    AdoptMovedTransform();
    return anchoredPosition_;
}

void RectTransform::ApplyLayout() {
    if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
    PlaceByLayout(parentRect());
}

void RectTransform::PlaceByLayout(const RectTransform* parent) {
    AdoptMovedTransform();
    Vec2 ref = AnchorReference(parent);
    Vec2 target = ref + anchoredPosition_;
    Vec3 lp = transform().localPosition();
    // Written only on a difference, and z is kept as it was.
    if (lp.x != target.x || lp.y != target.y) transform().SetLocalPosition({target.x, target.y, lp.z});
    // Read back rather than copied from target, so the exact comparison in AdoptMovedTransform
    // sees only later moves.
    written_ = transform().localPosition().xy();
    writtenRef_ = ref;
    haveWritten_ = true;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // An outside move has to be adopted before the anchors change, and the remembered sizes
    // dropped before the layout reads them. The other anchor, pivot and size setters keep this
    // order.
    AdoptMovedTransform();
    ForgetPass();
    anchorMin_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    AdoptMovedTransform();
    ForgetPass();
    anchorMax_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    AdoptMovedTransform();
    ForgetPass();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}
void RectTransform::SetPivot(Vec2 v) {
    AdoptMovedTransform();
    ForgetPass();
    pivot_ = v;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    AdoptMovedTransform();
    ForgetPass();
    sizeDelta_ = v;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Position affects no size, so the pass's remembered values stay valid.
    anchoredPosition_ = v;
    haveWritten_ = false;  // the new value wins over wherever the Transform was moved
    ApplyLayout();
}

// Solves size = span + sizeDelta for sizeDelta: a span of 400 and a wanted 300 give -100. Axis 0
// is the width, any other value the height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    Vec2 span{};
    if (RectTransform* p = parentRect()) {
        Vec2 ps = p->size();
        span = {ps.x * (anchorMax_.x - anchorMin_.x), ps.y * (anchorMax_.y - anchorMin_.y)};
    }
    Vec2 d = sizeDelta_;
    if (axis == 0)
        d.x = value - span.x;
    else
        d.y = value - span.y;
    SetSizeDelta(d);
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
    Canvas* canvas = rootCanvas();
    Vec3 world = transform().TransformPoint({local.x, local.y, 0});
    // Without a canvas, world coordinates serve as canvas coordinates, here and in CanvasToLocal.
    if (!canvas) return world.xy();
    return canvas->WorldToCanvas(world);
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    Canvas* canvas = rootCanvas();
    Vec3 world = canvas ? canvas->CanvasToWorld(canvasPoint) : Vec3{canvasPoint.x, canvasPoint.y, 0};
    return transform().InverseTransformPoint(world).xy();
}

UiRect RectTransform::CanvasRect() const {
    UiRect r = rect();
    // All four corners are needed because rotation can make any of them the extreme: a square of
    // side 100 turned by 45 degrees gets a box about 141 wide.
    Vec2 corners[4] = {LocalToCanvas(r.min()), LocalToCanvas({r.xMax(), r.y}), LocalToCanvas(r.max()),
                       LocalToCanvas({r.x, r.yMax()})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return UiRect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    // A zero scale (a popup zoomed from nothing) cannot be inverted and holds no point.
    Vec3 s = transform().lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    // Tested in local space, so a rotated element is hit by its true shape and not by its
    // CanvasRect box.
    return rect().Contains(CanvasToLocal(canvasPoint));
}

}  // namespace wf
