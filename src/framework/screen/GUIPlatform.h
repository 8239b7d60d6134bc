#pragma once
// What the screen manager asks of the interface toolkit, input and window, in one place: the
// screen's first canvas, its drawing order and camera, which children have layout rectangles,
// the window's pixel size and the back key.

#include "engine/core/Math.h"

namespace wf {

class Component;
class GameObject;

class GUIPlatform {
  public:
    // The first canvas in go or its children (inactive ones too), or nullptr.
    static Component* FindCanvas(GameObject& go);
    // The canvas's drawing order; 0 without a canvas.
    static int SortingOrder(const Component* canvas);
    // Draws the canvas in camera space with that camera.
    static void UseCamera(Component* canvas, Component* camera);
    // Whether the object is laid out by a layout rectangle (takes part in scripted moves).
    static bool HasLayoutRect(const GameObject& go);
    // The window's size in pixels.
    static Vec2 ScreenPixelSize();
    // The device's back key (Escape) went down this frame.
    static bool BackKeyDown();
};

}  // namespace wf
