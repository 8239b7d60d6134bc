#pragma once
// Making and stopping tweens by getter and setter, and the kill helpers. Transform tweens are in
// TransformTweens.h. Every tween made here is registered with the running tween manager and starts
// moving on the next tween pass; set a target so that it dies with the object it animates.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace wf {

class Tweens {
  public:
    // Tweens the value behind getter/setter to end over duration seconds (float, int, Vec2, Vec3,
    // Color); T is taken from end: Tweens::To([&] { return x; }, [&](float v) { x = v; }, 2.0f, 1).
    template <class T>
    static TweenPtr To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        TweenManager::Register(tween);
        return tween;
    }
    static TweenPtr FloatTo(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration) {
        return To<float>(std::move(getter), std::move(setter), end, duration);
    }
    static TweenPtr Vec3To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                           float duration) {
        return To<Vec3>(std::move(getter), std::move(setter), end, duration);
    }
    static TweenPtr ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                            float duration) {
        return To<Color>(std::move(getter), std::move(setter), end, duration);
    }
    // Fades only the alpha of a colour; the other channels are read afresh every step.
    static TweenPtr Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);
    // Tweens a float from a fixed start to a fixed end, handing each value to onValue.
    static TweenPtr Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Runs action after seconds of game time (real time with unscaledTime).
    static TweenPtr DelayedCall(float seconds, TweenCallback action, bool unscaledTime = false);
    // A new empty sequence.
    static SequencePtr NewSequence() { return Sequence::Create(); }

    // Kills the tweens owned by target (a GameObject's also those owned by its components);
    // with complete they jump to their end and run OnComplete first. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Tweens running on their own (those inside sequences count as their sequence).
    static int ActiveCount();
};

}  // namespace wf
