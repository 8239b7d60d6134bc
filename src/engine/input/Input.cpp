#include "engine/input/Input.h"

#include "engine/render/Camera.h"

namespace wf {
namespace {
Input* g_input = nullptr;
}

Input::Input() {
    g_input = this;
}
Input::~Input() {
    if (g_input == this) g_input = nullptr;
}
Input* Input::Current() {
    return g_input;
}

Vec3 Input::PointerWorldPosition(const Camera* camera) const {
    if (!camera) camera = Camera::main();
    if (!camera) return {position_.x, position_.y, 0};
    Vec3 w = camera->ScreenToWorldPoint({position_.x, position_.y, 0});
    w.z = 0;
    return w;
}

Touch Input::GetTouch(int index) const {
    Touch t;
    if (index != 0 || !touchActive_) return t;
    t.fingerId = 0;
    t.position = position_;
    t.deltaPosition = position_ - framePosition_;
    t.phase = phase_;
    return t;
}

void Input::OnPointerDown(Vec2 position) {
    position_ = position;
    // A press that follows a release in the same frame keeps both flags: the frame saw a tap.
    pressed_ = true;
    held_ = true;
    touchActive_ = true;
    framePosition_ = position;
    phase_ = TouchPhase::Began;
}

void Input::OnPointerMove(Vec2 position) {
    position_ = position;
    if (held_ && phase_ != TouchPhase::Began) phase_ = TouchPhase::Moved;
}

void Input::OnDevicePointerMove(Vec2 position) {
    if (scriptHeld_ || scriptMovedPointer_) return;
    OnPointerMove(position);
}

void Input::OnPointerUp(Vec2 position) {
    position_ = position;
    if (!held_) return;  // a release without a press (focus came back with the button down)
    held_ = false;
    released_ = true;
    phase_ = TouchPhase::Ended;
}

void Input::OnKeyDown(KeyCode key) {
    if (key == KeyCode::AcBack) key = KeyCode::Escape;
    if (heldKeys_.insert(key).second) down_.insert(key);
}

void Input::OnKeyUp(KeyCode key) {
    if (key == KeyCode::AcBack) key = KeyCode::Escape;
    if (heldKeys_.erase(key)) up_.insert(key);
}

void Input::OnText(std::string_view utf8) {
    text_.append(utf8);
}

void Input::ReleaseAll() {
    for (KeyCode k : heldKeys_) up_.insert(k);
    heldKeys_.clear();
    if (held_) {
        held_ = false;
        // Cancelled, not released: a swipe must not end as a cut because the window lost focus.
        touchActive_ = false;
        phase_ = TouchPhase::Canceled;
    }
}

void Input::BeginFrame() {
    // A touch that ended last frame is gone now; one still down is stationary until it moves.
    if (touchActive_ && !held_) touchActive_ = false;
    if (touchActive_) phase_ = TouchPhase::Stationary;
    framePosition_ = position_;
    pressed_ = released_ = false;
    down_.clear();
    up_.clear();
    text_.clear();
    wheel_ = 0;
    const ScriptedInput::Applied applied = script_.ApplyDue(*this);
    scriptMovedPointer_ = applied.pointer;
    // Held no more (released by the script, the mouse or a focus loss): the mouse moves it again.
    if (!held_) scriptHeld_ = false;
    if (applied.pressed) scriptHeld_ = true;
}

}  // namespace wf
