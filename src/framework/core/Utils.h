#pragma once
// Scene and geometry helpers shared by gameplay, puzzle pieces and screens.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace wf {

class GameObject;
class Transform;

class Utils {
  public:
    // Shifts the drawing orders of every sprite under go (inactive ones too) so that the lowest
    // becomes deep and their differences stay; nothing happens when there is no sprite.
    static void SetDeep(GameObject* go, int deep);
    // Puts go and all its descendants on the named layer; an unknown name changes nothing.
    static void SetLayer(GameObject* go, std::string_view layerName);
    // Adds depth to the drawing order of every active sprite under go.
    static void SetSpriteRendererSortingLayer(GameObject* go, int depth);
    // The CSV export address of one spreadsheet tab, on the configured host.
    static std::string GetGoogleSheetLink(std::string_view idsheet, std::string_view idgid);
    // Every descendant of t, depth first, each child before its own children.
    static std::vector<Transform*> GetAllChilds(Transform* t);
    // Angle from straight up, turning left, in degrees in (0, 360]: left 90, down 180, right 270,
    // up (and the zero vector) 360.
    static float ToAngle(Vec2 v);
    static float ToAngle(Vec3 v) { return ToAngle(Vec2{v.x, v.y}); }
    // True when a finger touches the screen and the first touch is over an interface element.
    static bool IsPointerOverEventSystemObject();
    // A viewport position (0..1) as a position on a canvas of that size, centred, plus offset.
    static Vec2 WorldPositionToScreenPosition(Vec2 canvasSize, Vec2 viewportPosition, Vec2 offset);
};

}  // namespace wf
