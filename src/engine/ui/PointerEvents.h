#pragma once
// The pointer and focus events the event system sends, as interfaces a component implements next
// to Component. An event goes to the nearest object at or above the element hit that has a
// component taking it, and to every such component on that object.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

class GameObject;
class RectTransform;

struct PointerEventData {
    Vec2 position;       // screen pixels, y down
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event, screen pixels
    bool dragging = false;
    bool eligibleForClick = false;
    Handle<GameObject> pointerPress;  // object that took the press (and will take the click)
    Handle<GameObject> pointerDrag;   // object that takes drags of this press
    Handle<GameObject> pointerEnter;  // element the pointer is over
    // The position in an element's own space (origin at its pivot); false outside any canvas.
    bool LocalPosition(const RectTransform& rect, Vec2& out) const;
    bool LocalPressPosition(const RectTransform& rect, Vec2& out) const;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and a release on the same element.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent at the press to the object that would take a drag (scroll lists stop coasting here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Return, Escape };

// Typing for the selected element.
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

}  // namespace wf
