#pragma once
// Turns the pointer into interface events. Each frame it takes one pointer sample (screen pixels):
// a press goes to the top-most element hit (highest canvas sorting order, then the last drawn), a
// release on the same element is a click, a press that moves past the drag threshold starts a drag
// on the nearest element that takes drags (which cancels the press when that is another element).
// It also holds the selected element that receives typing.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace wf {

class Canvas;
class GameObject;
class UiSystem;

struct PointerSample {
    bool present = false;  // a mouse is there or a finger touches
    bool down = false;     // button held or finger touching
    Vec2 position;         // screen pixels, y down
};

// A hit: the element (with a Graphic) under a point and its canvas.
struct UiHit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

class EventSystem {
  public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    // The running interface's event system, or nullptr.
    static EventSystem* Current();

    // Where the pointer is this frame; when unset, the sample given to Process is used as is.
    std::function<PointerSample()> pointerSource;
    // Runs the pointer's events for one frame (called by the interface module after input).
    void Process(const PointerSample& sample);
    void Update();

    // Scripted pointers for tests and tools, in screen pixels: each call is one frame's sample.
    void Press(Vec2 screenPoint) { Process({true, true, screenPoint}); }
    void MoveTo(Vec2 screenPoint) { Process({true, true, screenPoint}); }
    void Release(Vec2 screenPoint) { Process({false, false, screenPoint}); }
    void Tap(Vec2 screenPoint) {
        Press(screenPoint);
        Release(screenPoint);
    }

    // The top-most element that takes hits at a screen point; empty when none.
    UiHit Raycast(Vec2 screenPoint) const;
    // Whether a screen point is over an interface element.
    bool IsPointerOverUi(Vec2 screenPoint) const { return static_cast<bool>(Raycast(screenPoint)); }
    // Whether the pointer of the last sample is held over an interface element.
    bool IsPointerOverGameObject() const;

    // Typing goes to the selected element; selecting another sends deselect and select.
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    void SubmitText(const std::string& utf8);
    void SubmitKey(UiKey key);

    // Distance in screen pixels before a held pointer counts as dragging.
    float dragThreshold() const;
    const PointerEventData& pointer() const { return data_; }

  private:
    void UpdateHover(GameObject* over);

    UiSystem& ui_;
    PointerEventData data_;
    bool wasDown_ = false;
    bool lastPresent_ = false;
    bool lastDown_ = false;
    Vec2 lastPosition_;
    std::vector<Handle<GameObject>> hovered_;
    Handle<GameObject> selected_;
};

}  // namespace wf
