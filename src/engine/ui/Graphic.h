#pragma once
// Base of everything drawn on a canvas: a colour, whether it takes pointer hits, and a tint that
// controls (buttons, toggles) set on top of the authored colour.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace wf {

class RectTransform;
class UiPainter;

// Where an element lands on its canvas: its unrotated rectangle, turned by rotation about pivot.
struct UiPlacement {
    UiRect rect;
    Vec2 pivot;
    float rotation = 0;
    Vec2 scale{1, 1};  // canvas pixels per unit of the element's own space
};

// A component that draws over its object's graphics without being one (an input field's caret).
struct IUiPaintHook {
    virtual ~IUiPaintHook() = default;
    virtual void PaintAfterGraphics(UiPainter& painter, float alpha) = 0;
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Multiplied into the colour; set by controls for their pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    RectTransform* rectTransform() const;
    // The placement of this element's rectangle on its canvas.
    UiPlacement Placement() const;
    // Whether a canvas-pixel point hits this element.
    virtual bool Raycast(Vec2 canvasPoint) const;
    // Draws the element; alpha is the product of the canvas groups above.
    virtual void Paint(UiPainter& painter, float alpha) = 0;
    // Size the element would like for its content (texts); zero when it has no opinion.
    virtual Vec2 PreferredSize() { return {}; }

    void Awake() override;

  protected:
    Color FinalColor(float alpha) const;

  private:
    Color tint_ = Color::White();
};

}  // namespace wf
