#pragma once
// The layout rectangle of an interface element, kept beside the object's Transform.
//
// The rectangle is placed in its parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of itself that sits at the object's origin), sizeDelta (size beyond the anchors' span)
// and anchoredPosition (pivot offset from the anchor point). The Transform's local position is the
// result and stays the truth: code or tweens that move the Transform move anchoredPosition with it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace wf {

class Canvas;
class GameObject;

class RectTransform : public Component {
  public:
    static void Register();

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets the size along x (axis 0) or y (axis 1) whatever the anchors' span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The element's size in its own units (canvas pixels when nothing above is scaled).
    Vec2 size() const;
    // The rectangle around the object's origin in its own units: (−pivot × size, size).
    UiRect rect() const;
    // The bounding rectangle in canvas pixels, through every scale and rotation above.
    UiRect CanvasRect() const;
    // Whether a canvas-pixel point falls inside the (possibly rotated) rectangle.
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // A canvas-pixel point in this element's own space (origin at the pivot).
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    Vec2 LocalToCanvas(Vec2 local) const;

    // The top-most canvas above (or on) this object; nullptr outside any canvas.
    Canvas* rootCanvas() const;
    // The rectangle of the parent, when the parent has one.
    RectTransform* parentRect() const;

    // Writes the Transform's local position from the layout (after the parent's size changed).
    void ApplyLayout();
    // ApplyLayout on every rectangle of the object and below it, parents before children; with
    // activeOnly, inactive objects and what is under them are passed over.
    static void ApplyLayoutTree(GameObject& root, bool activeOnly);

    // Engine side: while the interface lays itself out or draws (UiSystem), only the layout moves
    // rectangles, so sizes and root canvases are worked out once per pass instead of once per
    // question (each answer walks up to the canvas). A change to any rectangle meanwhile forgets them.
    class PassScope {
      public:
        PassScope();
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
    };
    // The running pass's number, 0 outside a pass; remembered answers carry the number they hold for.
    static uint32_t PassStamp();
    // Forgets what the running pass remembered (a rectangle or canvas changed).
    static void ForgetPass();

    void Awake() override;
    // The layout pass skips inactive objects, so one that comes back lays out itself and everything
    // below it, active or not, before its scripts' OnEnable and its children look at their places.
    void OnEnable() override;

  private:
    // ApplyLayout for a rectangle known not to be a root canvas, whose parent's rectangle is parent.
    void PlaceByLayout(const RectTransform* parent);
    static void LayOutTree(GameObject& g, bool activeOnly, bool belowCanvas, const RectTransform* parent);
    Vec2 AnchorReference(const RectTransform* parent) const;
    void AdoptMovedTransform() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    // What we last wrote into the Transform, and the anchor point it was measured from.
    mutable Vec2 written_{};
    mutable Vec2 writtenRef_{};
    mutable bool haveWritten_ = false;
    mutable uint32_t sizeStamp_ = 0, rootStamp_ = 0;
    mutable Vec2 sizeMemo_{};
    mutable Canvas* rootMemo_ = nullptr;
};

}  // namespace wf
