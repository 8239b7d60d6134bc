#pragma once
// An orthographic 2D camera looking down -z at the xy plane; its transform gives the centre of view.
//
// Conventions: a screen point is in design pixels (origin top-left, y down; see DrawTypes.h) with z
// carried through unchanged. A viewport point is in 0..1 of the view, origin bottom-left, y up.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class Camera : public Component {
  public:
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // View width over height; 0 or less means the design canvas's (1080 / 1920).
    float aspect = 0;
    Color backgroundColor{0.18f, 0.22f, 0.30f, 1.0f};
    // Lower depth draws first when several cameras are enabled; only the main camera draws today.
    float depth = 0;

    // The camera that draws: the most recently enabled one tagged "MainCamera", else the most
    // recently enabled one; nullptr when none is enabled on an active object.
    static Camera* main();

    float Aspect() const;
    float HalfWidth() const { return orthographicSize * Aspect(); }
    float HalfHeight() const { return orthographicSize; }
    // World units per design pixel, vertically.
    float WorldPerPixel() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the answer is screen z
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Camera*>& Enabled();
};

}  // namespace wf
