#pragma once
// A small animation of one interface element (a badge that pops, a hand that slides in). A screen
// starts the ones marked autoPlay when it shows and forces every one to its end when it hides.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/screen/AnimationCurve.h"

namespace wf {

enum class GUIAnimType {
    None,
    MoveHorizontal,
    MoveVertical,
    MoveToWorldPos,
    MoveToLocalPos,
    RotateX,
    RotateY,
    RotateZ,
    Zoom,
    Blink,
    Gradient,
    ScrollInt,
    ScrollFloat
};
enum class GUIAnimPlayType { Once, Several, Loop };

template <>
struct EnumNames<GUIAnimType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, GUIAnimType> values[] = {
        {"None", GUIAnimType::None},
        {"MoveHorizontal", GUIAnimType::MoveHorizontal},
        {"MoveVertical", GUIAnimType::MoveVertical},
        {"MoveToWorldPos", GUIAnimType::MoveToWorldPos},
        {"MoveToLocalPos", GUIAnimType::MoveToLocalPos},
        {"RotateX", GUIAnimType::RotateX},
        {"RotateY", GUIAnimType::RotateY},
        {"RotateZ", GUIAnimType::RotateZ},
        {"Zoom", GUIAnimType::Zoom},
        {"Blink", GUIAnimType::Blink},
        {"Gradient", GUIAnimType::Gradient},
        {"ScrollInt", GUIAnimType::ScrollInt},
        {"ScrollFloat", GUIAnimType::ScrollFloat}};
};
template <>
struct EnumNames<GUIAnimPlayType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, GUIAnimPlayType> values[] = {
        {"Once", GUIAnimPlayType::Once},
        {"Several", GUIAnimPlayType::Several},
        {"Loop", GUIAnimPlayType::Loop}};
};

class GUIAnimation : public Component {
  public:
    // Moves (offsets in units from the rest pose, or a target position), turns (degrees) and
    // zooms (scale factor) follow curve from its first key to its last; blink toggles the object's
    // children on and off; the colour and number kinds are drawn by the element itself.
    GUIAnimType animType = GUIAnimType::None;
    GUIAnimPlayType playType = GUIAnimPlayType::Once;
    bool autoPlay = false;
    int times = 1;         // plays for Several
    AnimationCurve curve;  // factor over time
    Vec3 target{};         // for MoveToWorldPos / MoveToLocalPos
    float distance = 0;    // for the moves and turns: units or degrees at factor 1

    // Starts (or restarts) from the rest pose.
    void PlayGUIAnimation();
    // Jumps to the end pose and stops.
    void ForceEndAnim();
    bool IsPlaying() const { return playing_; }

    void Awake() override;
    void Update() override;

  private:
    void Apply(float factor);

    bool playing_ = false;
    float elapsed_ = 0;
    int played_ = 0;
    Vec3 restPosition_{};
    Vec3 restScale_{1, 1, 1};
    float restAngle_ = 0;
};

}  // namespace wf
