/*
 * Builds fades, fixed-range tweens and timers on top of To, and passes kill and query calls to the
 * running manager, answering 0 or false when there is none.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace wf {

TweenPtr Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                      float duration) {
    // Must copy the getter before the next statement moves it away. Without a getter the fade
    // starts from alpha 0.
    auto read = [getter] { return getter ? getter().a : 0.0f; };
    auto write = [getter = std::move(getter), setter = std::move(setter)](float alpha) {
        if (!setter) return;
        Color c = getter ? getter() : Color{};
        c.a = alpha;
        setter(c);
    };
    return To<float>(std::move(read), std::move(write), endAlpha, duration);
}

TweenPtr Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

TweenPtr Tweens::DelayedCall(float seconds, TweenCallback action, bool unscaledTime) {
    // With no getter or setter the tween merely counts time. The wait is its duration, not its
    // delay, so the action runs as OnComplete: Kill(true) runs it early, a plain kill drops it.
    auto tween = To<float>(nullptr, nullptr, 0.0f, seconds);
    tween->SetUpdate(unscaledTime);
    return tween->OnComplete(std::move(action));
}

int Tweens::Kill(const Object* target, bool complete) {
    auto* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    auto* manager = TweenManager::Current();
    return manager ? manager->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    auto* manager = TweenManager::Current();
    return manager && manager->IsTweening(target);
}

int Tweens::ActiveCount() {
    auto* manager = TweenManager::Current();
    return manager ? manager->ActiveCount() : 0;
}

}  // namespace wf
