/*
 * Plays a curve over one element, turning each value into a pose measured from the rest pose that
 * Awake stored. PlayGUIAnimation resets the counters and Update advances them, both handing values
 * to Apply. The end is reached through ForceEndAnim, whether the plays run out or a caller cuts
 * them short.
 */
#include "framework/screen/GUIAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace wf {

// Taken once and not refreshed, so replays do not drift; playing before this would pose the
// element around the default origin.
void GUIAnimation::Awake() {
    restPosition_ = transform().localPosition();
    restScale_ = transform().localScale();
    restAngle_ = transform().localRotationZ();
}

void GUIAnimation::PlayGUIAnimation() {
    if (animType == GUIAnimType::None || curve.length() == 0) return;
    played_ = 0;
    elapsed_ = 0;
    playing_ = true;
    // Poses the element at once, so it is not seen in its old pose until the next Update.
    Apply(curve.Evaluate(curve.keys().front().time));
}

void GUIAnimation::ForceEndAnim() {
    // An animation that is not running is left as it is, so calling this twice does no harm.
    if (!playing_) return;
    playing_ = false;
    if (curve.length() > 0) Apply(curve.Evaluate(curve.keys().back().time));
}

void GUIAnimation::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    const float duration = curve.Duration();
    if (elapsed_ < duration) {
        // elapsed_ counts from the first key, which need not be at time 0.
        Apply(curve.Evaluate(curve.keys().front().time + elapsed_));
        return;
    }
    ++played_;
    const bool again =
        playType == GUIAnimPlayType::Loop || (playType == GUIAnimPlayType::Several && played_ < times);
    // A curve of one key has duration 0 and ends here even when looping, which also keeps zero out
    // of the fmod below.
    if (again && duration > 0) {
        // Carries the overshoot into the next round: 0.52 seconds into a 0.5 second curve
        // continues at 0.02.
        elapsed_ = std::fmod(elapsed_, duration);
        Apply(curve.Evaluate(curve.keys().front().time + elapsed_));
    } else {
        ForceEndAnim();
    }
}

void GUIAnimation::Apply(float v) {
    Transform& t = transform();
    switch (animType) {
        case GUIAnimType::MoveHorizontal:
            t.SetLocalPosition(restPosition_ + Vec3{distance * v, 0, 0});
            break;
        case GUIAnimType::MoveVertical:
            t.SetLocalPosition(restPosition_ + Vec3{0, distance * v, 0});
            break;
        case GUIAnimType::MoveToLocalPos:
            // Factor 0 is the rest pose and 1 the target; values above 1 overshoot it.
            t.SetLocalPosition(restPosition_ + (target - restPosition_) * v);
            break;
        case GUIAnimType::MoveToWorldPos: {
            // The rest position is local while target is in world space, so it is converted on
            // each call and follows a parent that moves.
            const Vec3 from = t.parent() ? t.parent()->TransformPoint(restPosition_) : restPosition_;
            t.SetPosition(from + (target - from) * v);
            break;
        }
        // A flat picture turned about x or y shows as squeezed along the other axis.
        case GUIAnimType::RotateX: {
            // With distance 60 and factor 1 the height is halved; at 90 degrees it is zero, and
            // beyond that it turns negative and mirrors the picture.
            const float c = std::cos(distance * v * 3.14159265f / 180.0f);
            t.SetLocalScale({restScale_.x, restScale_.y * c, restScale_.z});
            break;
        }
        case GUIAnimType::RotateY: {
            const float c = std::cos(distance * v * 3.14159265f / 180.0f);
            t.SetLocalScale({restScale_.x * c, restScale_.y, restScale_.z});
            break;
        }
        case GUIAnimType::RotateZ:
            t.SetLocalRotationZ(restAngle_ + distance * v);
            break;
        case GUIAnimType::Zoom:
            t.SetLocalScale(restScale_ * v);
            break;
        case GUIAnimType::Blink:
            // Only the children are switched, so this object stays active and keeps receiving
            // Update.
            for (GameObject* child : gameObject().ChildObjects()) child->SetActive(v >= 0.5f);
            break;
        default:
            break;
    }
}

}  // namespace wf
