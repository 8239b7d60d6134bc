#pragma once
// The root of an interface tree, drawn over the world. Its rectangle is the screen in canvas
// pixels: the screen's size divided by the scale factor of a CanvasScaler on the same object (1
// without one). Canvases are drawn by sortingOrder, later-enabled ones on top among equals.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
  public:
    static void Register();

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera that draws camera-space canvases; kept for the screens that set it. We draw every
    // canvas over the world in screen space either way.
    Handle<Component> worldCamera;

    // Window pixels per canvas pixel.
    float scaleFactor() const;
    // The canvas's size in canvas pixels for the current screen.
    Vec2 size() const;
    // No canvas above this one.
    bool isRootCanvas() const;

    // World space (the canvas object's frame) to canvas pixels with the origin at bottom-left.
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;

    // Order stamp of the last enable, which breaks sorting ties.
    uint64_t enableStamp() const { return enableStamp_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 PivotOffset() const;
    uint64_t enableStamp_ = 0;
    // Remembered for one layout or drawing pass (see RectTransform::PassScope).
    mutable uint32_t memoStamp_ = 0;
    mutable bool rootMemo_ = true;
    mutable float scaleMemo_ = 1;
    mutable Vec2 sizeMemo_{};
    void Remember() const;
};

}  // namespace wf
