#pragma once
// Pointer, touch and key input for the frame. The engine creates it as its first module, so its
// state is settled before anything else runs in a frame.
//
// The mouse and the first finger are one pointer: pressed, held and released this frame, at a
// screen position in design pixels (origin top-left, y down; see render/DrawTypes.h). While the
// pointer is down, and on the frame it is released, it also reads as touch 0 (touchCount 1).
// Events come from the window (SDL) or from the scripted source; both are applied at frame start.

#include <functional>
#include <set>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"

namespace wf {

class Camera;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};       // design pixels
    Vec2 deltaPosition{};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input final : public EngineModule {
  public:
    // Answers whether a screen point (design pixels) is over an interface element.
    using OverUiHook = std::function<bool(Vec2 screenPoint)>;

    Input();
    ~Input() override;
    // The running engine's input, or nullptr when no engine exists.
    static Input* Current();

    // --- Pointer (mouse button 0 or the first finger) ---
    bool PointerPressed() const { return pressed_; }    // went down this frame
    bool PointerHeld() const { return held_; }          // is down now
    bool PointerReleased() const { return released_; }  // went up this frame
    Vec2 PointerPosition() const { return position_; }  // design pixels, last known
    // The pointer turned into a world point by the camera (the main one when null), z = 0; the
    // screen position itself when there is no camera.
    Vec3 PointerWorldPosition(const Camera* camera = nullptr) const;
    // Mouse-style names for the same pointer; only button 0 exists.
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && pressed_; }
    bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && released_; }

    // --- Touches: the pointer as touch 0 ---
    int touchCount() const { return touchActive_ ? 1 : 0; }
    // Touch i (only 0 exists); a default Touch when out of range.
    Touch GetTouch(int index) const;

    // --- Keys ---
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKey(KeyCode key) const { return heldKeys_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    // The device's back key (Escape) went down this frame.
    bool BackPressed() const { return GetKeyDown(KeyCode::Escape); }
    // Mouse-wheel notches this frame, up (away from the player) positive.
    float WheelDelta() const { return wheel_; }
    // Text typed this frame (UTF-8), for input fields.
    const std::string& TextTyped() const { return text_; }

    // --- Interface test (the UI toolkit sets the hook) ---
    void SetOverUiHook(OverUiHook hook) { overUi_ = std::move(hook); }
    // True when a screen point is over an interface element; false without a hook.
    bool IsPointOverUi(Vec2 screenPoint) const { return overUi_ && overUi_(screenPoint); }
    // True only when a touch exists (pointer down, or released this frame) and touch 0 is over an
    // interface element.
    bool IsPointerOverUi() const { return touchCount() > 0 && IsPointOverUi(position_); }

    // --- Scripted source ---
    ScriptedInput& script() { return script_; }

    // --- Feeding (the window backend and the script); takes effect for the current frame ---
    void OnPointerDown(Vec2 position);
    void OnPointerMove(Vec2 position);
    void OnPointerUp(Vec2 position);
    // The window's pointer motion. A script that holds the pointer, or moved it this frame, keeps
    // it: a real mouse crossing the window (another window mapped under it) must not drag a
    // scripted press off its button or move a scripted release.
    void OnDevicePointerMove(Vec2 position);
    void OnKeyDown(KeyCode key);
    void OnKeyUp(KeyCode key);
    void OnText(std::string_view utf8);
    void OnWheel(float notches) { wheel_ += notches; }
    // Releases everything held (focus lost): held keys go up, a held pointer is cancelled.
    void ReleaseAll();

    // Engine side: clears this-frame flags, then applies the due scripted events.
    void BeginFrame() override;

  private:
    bool pressed_ = false, held_ = false, released_ = false;
    bool touchActive_ = false;
    bool scriptHeld_ = false;         // the script pressed and has not released yet
    bool scriptMovedPointer_ = false;  // the script set the pointer this frame
    Vec2 position_{};
    Vec2 framePosition_{};  // position at the start of the frame, for the touch delta
    TouchPhase phase_ = TouchPhase::Ended;
    std::set<KeyCode> down_, heldKeys_, up_;
    std::string text_;
    float wheel_ = 0;
    OverUiHook overUi_;
    ScriptedInput script_;
};

}  // namespace wf
