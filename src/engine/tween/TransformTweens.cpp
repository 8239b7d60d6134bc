/*
 * Builds tweens that read and write a transform through lambdas holding a plain pointer to it. The
 * public functions choose world or local space and an axis, and the calls end in Owned, which
 * makes the ValueTween, ties it to the transform and registers it. Nothing is read or written at
 * creation: the getter runs when the tween starts, the setter when it renders a value.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace wf {
namespace {

// The target is set before the tween is registered, so it is tied to the transform from its first
// step. Tween tests for a lost target before it captures or renders, which the pointers inside get
// and set depend on.
template <class T>
TweenPtr Owned(Transform& transform, std::function<T()> get, std::function<void(T)> set, T end,
               float duration, typename ValueTween<T>::StartHook hook = {}) {
    auto tween =
        std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration, std::move(hook));
    tween->SetTarget(&transform);
    TweenManager::Register(tween);
    return tween;
}

// The setters check nothing: a tween never writes once its target is gone.
TweenPtr Axis(Transform& t, float end, float duration, bool local, int axis) {
    Transform* p = &t;
    auto get = [p, local, axis] {
        Vec3 v = local ? p->localPosition() : p->position();
        return axis == 0 ? v.x : v.y;
    };
    auto set = [p, local, axis](float value) {
        // Reading the vector afresh and replacing one component lets an X tween and a Y tween run
        // on the same transform at once. Writing a vector remembered from the start would undo the
        // other tween's steps.
        Vec3 v = local ? p->localPosition() : p->position();
        (axis == 0 ? v.x : v.y) = value;
        local ? p->SetLocalPosition(v) : p->SetPosition(v);
    };
    return Owned<float>(t, get, set, end, duration);
}

TweenPtr ScaleAxis(Transform& t, float end, float duration, int axis) {
    Transform* p = &t;
    auto get = [p, axis] { return axis == 0 ? p->localScale().x : p->localScale().y; };
    auto set = [p, axis](float value) {
        Vec3 s = p->localScale();
        (axis == 0 ? s.x : s.y) = value;
        p->SetLocalScale(s);
    };
    return Owned<float>(t, get, set, end, duration);
}

TweenPtr Rotate(Transform& t, float end, float duration, RotateMode mode, bool local) {
    Transform* p = &t;
    auto get = [p, local] { return local ? p->localRotationZ() : p->rotationZ(); };
    auto set = [p, local](float degrees) {
        local ? p->SetLocalRotationZ(degrees) : p->SetRotationZ(degrees);
    };
    // An empty hook leaves both angles as given, so in Beyond360 mode 0 to 720 makes two full
    // turns.
    typename ValueTween<float>::StartHook hook;
    if (mode == RotateMode::Shortest)
        hook = [](float& from, float& to) {
            // fmod keeps the sign and leaves less than a full turn; the two tests then bring delta
            // into -180..180. From 350 to 10, delta is -340, becomes 20, and the end becomes 370.
            // The end may leave 0..360 on purpose, because the blend is a straight line between
            // the two numbers.
            float delta = std::fmod(to - from, 360.0f);
            if (delta > 180) delta -= 360;
            if (delta < -180) delta += 360;
            to = from + delta;
        };
    return Owned<float>(t, get, set, end, duration, hook);
}

}  // namespace

TweenPtr DOMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Owned<Vec3>(
        t, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration);
}

TweenPtr DOLocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Owned<Vec3>(
        t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, duration);
}

TweenPtr DOMoveX(Transform& t, float end, float duration) {
    return Axis(t, end, duration, false, 0);
}
TweenPtr DOMoveY(Transform& t, float end, float duration) {
    return Axis(t, end, duration, false, 1);
}
TweenPtr DOLocalMoveX(Transform& t, float end, float duration) {
    return Axis(t, end, duration, true, 0);
}
TweenPtr DOLocalMoveY(Transform& t, float end, float duration) {
    return Axis(t, end, duration, true, 1);
}

TweenPtr DOScale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Owned<Vec3>(
        t, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, duration);
}

TweenPtr DOScale(Transform& t, float end, float duration) {
    // The one number is used for z as well as x and y.
    return DOScale(t, Vec3{end, end, end}, duration);
}
TweenPtr DOScaleX(Transform& t, float end, float duration) {
    return ScaleAxis(t, end, duration, 0);
}
TweenPtr DOScaleY(Transform& t, float end, float duration) {
    return ScaleAxis(t, end, duration, 1);
}

TweenPtr DORotateZ(Transform& t, float endDegrees, float duration, RotateMode mode) {
    return Rotate(t, endDegrees, duration, mode, false);
}

TweenPtr DOLocalRotateZ(Transform& t, float endDegrees, float duration, RotateMode mode) {
    return Rotate(t, endDegrees, duration, mode, true);
}

}  // namespace wf
