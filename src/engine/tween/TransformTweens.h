#pragma once
// Tweens of a Transform's position, scale and rotation. Each is owned by the transform, so it dies
// (without completing) when the object is destroyed; Tweens::Kill(gameObject) stops them.
// Start values are read when the tween starts (after its delay).

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace wf {

class Transform;

enum class RotateMode {
    Beyond360,  // straight from the start angle to the end angle: 0 → 360 is one full turn
    Shortest,   // the shorter way round: 350 → 10 turns 20 degrees
};

TweenPtr DOMove(Transform& transform, Vec3 end, float duration);
TweenPtr DOMoveX(Transform& transform, float end, float duration);
TweenPtr DOMoveY(Transform& transform, float end, float duration);
TweenPtr DOLocalMove(Transform& transform, Vec3 end, float duration);
TweenPtr DOLocalMoveX(Transform& transform, float end, float duration);
TweenPtr DOLocalMoveY(Transform& transform, float end, float duration);

// Local scale.
TweenPtr DOScale(Transform& transform, Vec3 end, float duration);
TweenPtr DOScale(Transform& transform, float end, float duration);
TweenPtr DOScaleX(Transform& transform, float end, float duration);
TweenPtr DOScaleY(Transform& transform, float end, float duration);

// Angle about z in degrees (world or local); the facing (flip) is left alone.
TweenPtr DORotateZ(Transform& transform, float endDegrees, float duration,
                   RotateMode mode = RotateMode::Beyond360);
TweenPtr DOLocalRotateZ(Transform& transform, float endDegrees, float duration,
                        RotateMode mode = RotateMode::Beyond360);

}  // namespace wf
