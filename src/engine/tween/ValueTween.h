#pragma once
// A tween of one value read and written through a getter and a setter (float, int, Vec2, Vec3,
// Color). The start value is read when the tween starts; the end value is fixed when it is made.

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace wf {

// How a value type is blended; t may go past 1 (overshooting eases, incremental loops).
template <class T>
struct TweenLerp;
template <>
struct TweenLerp<float> {
    static float At(float a, float b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenLerp<int> {
    static int At(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + static_cast<double>(b - a) * t));
    }
};
template <>
struct TweenLerp<Vec2> {
    static Vec2 At(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenLerp<Vec3> {
    static Vec3 At(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
};
template <>
struct TweenLerp<Color> {
    static Color At(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
};

template <class T>
class ValueTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts the start and end values once the start value is known (shortest-turn rotations).
    using StartHook = std::function<void(T& from, T& to)>;

    ValueTween(Getter getter, Setter setter, T end, float duration, StartHook onStartValues = {})
        : Tween(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          hook_(std::move(onStartValues)),
          to_(end) {}

    T StartValue() const { return from_; }
    T EndValue() const { return to_; }

  protected:
    void Capture() override {
        if (getter_) from_ = getter_();
        if (hook_) hook_(from_, to_);
    }
    void ApplyValue(float t) override {
        if (setter_) setter_(TweenLerp<T>::At(from_, to_, t));
    }

  private:
    Getter getter_;
    Setter setter_;
    StartHook hook_;
    T from_{};
    T to_;
};

}  // namespace wf
