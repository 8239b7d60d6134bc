#pragma once
// The visible area of the gameplay camera: centre and half-extents in world units.

namespace wf {

struct CameraBoundRect {
    float x = 0, y = 0;           // the camera's world position, the centre of the view
    float width = 0, height = 0;  // half-width (aspect × orthographic size) and half-height
    float Left() const { return x - width; }
    float Right() const { return x + width; }
    float xMin() const { return x - width; }
    float xMax() const { return x + width; }
    float yMin() const { return y - height; }
    float yMax() const { return y + height; }
};

}  // namespace wf
