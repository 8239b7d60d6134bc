#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"

namespace wf {
namespace {
// True when blending between any two keys of the track gives back the first key's value bit for
// bit: every key holds the same value, and no part of it is -0 (blending turns that into +0) or
// not finite.
bool HoldsStill(const AnimationTrack& track) {
    if (track.times.size() == 1) return true;
    if (track.property == AnimationTrack::Property::Sprite) {
        for (const std::string& s : track.sprites)
            if (s != track.sprites[0]) return false;
        return true;
    }
    const Color& first = track.values[0];
    for (float c : {first.r, first.g, first.b, first.a})
        if (!std::isfinite(c) || (c == 0 && std::signbit(c))) return false;
    for (const Color& v : track.values)
        if (std::memcmp(&v, &first, sizeof(Color)) != 0) return false;
    return true;
}

// Index of the last key at or before t, and the blend to the next (0 at or before the first key
// and from the last on). `key` is where the previous search ended: time runs forward within a
// state, so the answer is mostly that same span or a later one.
std::pair<size_t, float> KeyAt(const float* times, size_t last, size_t& key, float t) {
    size_t i = key;
    if (!(times[i] < t && t < times[i + 1])) {  // else inside the span found last time
        if (!(t > times[0])) return {0, 0.f};
        if (t >= times[last]) return {last, 0.f};
        if (!(times[i] <= t)) i = 0;  // the time went back
        while (times[i + 1] <= t) ++i;
        key = i;
    }
    float span = times[i + 1] - times[i];
    return {i, span > 0 ? (t - times[i]) / span : 0.f};
}

float Blend(float a, float b, float f) {
    return a + (b - a) * f;
}

// The first three channels of the key at `at`, blended by `f` towards the next when f > 0.
Vec3 BlendXyz(const Color* at, float f) {
    if (f > 0) return {Blend(at[0].r, at[1].r, f), Blend(at[0].g, at[1].g, f), Blend(at[0].b, at[1].b, f)};
    return {at[0].r, at[0].g, at[0].b};
}

// The time within a loop of `length` (> 0) that `time` (>= 0) has reached: exactly
// std::fmod(time, length), found without the library call. In double, the loop count times the
// length and the difference from the time are exact, so the result is the same value fmod gives.
float WrapTime(float time, float length) {
    const double t = time, l = length;
    const double q = t / l;
    if (!(q >= 0 && q < 1e8)) return std::fmod(time, length);  // outside the exact range, or not a number
    auto loops = static_cast<int64_t>(q);
    double r = t - static_cast<double>(loops) * l;
    while (r < 0) r = t - static_cast<double>(--loops) * l;
    while (r >= l) r = t - static_cast<double>(++loops) * l;
    return static_cast<float>(r);
}
}  // namespace

void Animator::EnsureLoaded() {
    // Fields are set after AddComponent (by code or a template), so the file is looked up lazily
    // and again whenever the path changes.
    if (loaded_ && loadedFor_ == clips) return;
    loaded_ = true;
    loadedFor_ = clips;
    set_ = clips.empty() ? nullptr : AnimationClips::Load(clips);
    state_ = set_ && !current_.empty() ? set_->Find(current_) : nullptr;
    boundFor_ = nullptr;
    if (!state_) current_.clear();
}

void Animator::Awake() {
    EnsureLoaded();
}

void Animator::Start() {
    if (started_) return;
    started_ = true;
    EnsureLoaded();
    // A Play made before Start (while the object was being set up) wins over the default.
    if (!current_.empty() || !set_) return;
    std::string first = !defaultState.empty() ? defaultState : set_->defaultState;
    if (!first.empty()) Play(first);
}

bool Animator::HasState(std::string_view state) const {
    const_cast<Animator*>(this)->EnsureLoaded();
    return set_ && set_->Find(state);
}

void Animator::Play(std::string_view state) {
    EnsureLoaded();
    started_ = true;
    if (state.empty()) {
        state_ = nullptr;
        current_.clear();
        time_ = 0;
        finished_ = false;
        return;
    }
    const AnimationState* s = set_ ? set_->Find(state) : nullptr;
    if (!s) {
        Log::Warning(Str("Animator on \"", gameObject().name(), "\": no state \"", state, "\" in ",
                         clips.empty() ? std::string("(no clip file)") : clips, "; keeping \"", current_,
                         "\""));
        return;
    }
    state_ = s;
    current_ = s->name;
    time_ = 0;
    finished_ = false;
    boundFor_ = nullptr;
    Apply();
}

bool Animator::IsPlaying(std::string_view state) const {
    return state_ && current_ == state && !finished_;
}

float Animator::normalizedTime() const {
    if (!state_ || state_->length <= 0) return 0;
    return finished_ ? 1.0f : time_ / state_->length;
}

Animator::Binding Animator::Bind(const std::string& path) {
    Binding b;
    b.transform = path.empty() ? &transform() : transform().Find(path);
    if (b.transform) b.sprite = b.transform->gameObject().GetComponent<SpriteRenderer>();
    if (b.transform) RememberRest(b);
    return b;
}

void Animator::RememberRest(const Binding& b) {
    for (auto& r : rest_)
        if (r.transform == b.transform) return;
    Rest r{b.transform,
           b.sprite,
           b.transform->localPosition(),
           b.transform->localScale(),
           b.transform->localRotationZ(),
           b.sprite ? b.sprite->color : Color::White(),
           b.sprite ? b.sprite->sprite : std::string()};
    rest_.push_back(std::move(r));
}

void Animator::Rebind() {
    EnsureLoaded();
    for (auto& r : rest_) {
        r.transform->SetLocalPosition(r.position);
        r.transform->SetLocalScale(r.scale);
        r.transform->SetLocalRotationZ(r.rotation);
        if (r.sprite) {
            r.sprite->color = r.color;
            r.sprite->sprite = r.spriteName;
        }
    }
    state_ = nullptr;
    current_.clear();
    std::string first = !defaultState.empty() ? defaultState : (set_ ? set_->defaultState : std::string());
    if (!first.empty()) Play(first);
}

void Animator::BindState() {
    bound_.clear();
    bound_.reserve(state_->tracks.size());
    for (const AnimationTrack& track : state_->tracks) {
        Binding b = Bind(track.path);
        Bound& bound = bound_.emplace_back();
        bound.transform = b.transform;
        bound.sprite = b.sprite;
        bound.times = track.times.data();
        bound.values = track.values.data();
        bound.sprites = track.sprites.data();
        bound.property = track.property;
        bound.last = track.times.size() - 1;
        bound.still = HoldsStill(track);
    }
    boundFor_ = state_;
}

void Animator::Apply() {
    if (!state_) return;
    if (boundFor_ != state_) BindState();
    // Writing a pose calls nothing back: the bound tracks stay put through the loop.
    const float time = time_;
    for (Bound& b : bound_) {
        Transform* transform = b.transform.Get();
        if (!transform) continue;  // a child the clip names but this object lacks: nothing to move
        auto [i, f] = b.still ? std::pair<size_t, float>{0, 0.f} : KeyAt(b.times, b.last, b.key, time);
        if (b.property == AnimationTrack::Property::Sprite) {
            const std::string& name = b.sprites[i];
            SpriteRenderer* sprite = b.sprite.Get();
            if (sprite && sprite->sprite != name) sprite->sprite = name;
            continue;
        }
        // Only the channels a property uses are blended, each as Color::Lerp does it.
        const Color* at = b.values + i;
        switch (b.property) {
            case AnimationTrack::Property::Position:
            case AnimationTrack::Property::Scale: {
                Vec3 v = BlendXyz(at, f);
                if (b.property == AnimationTrack::Property::Position)
                    transform->SetLocalPosition(v);
                else
                    transform->SetLocalScale(v);
                break;
            }
            case AnimationTrack::Property::Rotation:
                transform->SetLocalRotationZ(f > 0 ? Blend(at[0].r, at[1].r, f) : at[0].r);
                break;
            case AnimationTrack::Property::Color:
                if (SpriteRenderer* sprite = b.sprite.Get())
                    sprite->color = f > 0 ? Color::Lerp(at[0], at[1], f) : at[0];
                break;
            case AnimationTrack::Property::Sprite:
                break;
        }
    }
}

void Animator::Update() {
    if (!state_ || finished_) return;
    const float step = Time::deltaTime() * speed;
    time_ += step;
    const AnimationState* playing = state_;
    const float length = playing->length;
    if (length <= 0) {
        // A zero-length state is a pose: it ends at once, once.
        finished_ = !playing->loop;
        Apply();
        if (finished_) {
            if (onClipEnd) onClipEnd(playing->name);
            if (state_ == playing && finished_ && !playing->next.empty()) Play(playing->next);
        }
        return;
    }
    if (time_ < length) {
        Apply();
        return;
    }
    if (playing->loop) {
        // Keep the loop count in time_ for normalizedTime; pose at the wrapped time.
        int loopsBefore = static_cast<int>((time_ - step) / length);
        float saved = time_;
        time_ = WrapTime(time_, length);
        Apply();
        time_ = saved;
        if (static_cast<int>(time_ / length) > loopsBefore && onClipEnd) onClipEnd(playing->name);
        return;
    }
    time_ = length;
    finished_ = true;
    Apply();
    if (onClipEnd) onClipEnd(playing->name);
    // The callback may have played another state; only a still-finished clip moves on.
    if (state_ == playing && finished_ && !playing->next.empty()) Play(playing->next);
}

}  // namespace wf
