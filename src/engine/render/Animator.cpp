#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"

namespace wf {
namespace {
// Index of the last key at or before t, and the blend to the next. Clips have a handful of keys:
// a forward scan finds the same key as a binary search would.
std::pair<size_t, float> KeyAt(const std::vector<float>& times, float t) {
    const size_t n = times.size();
    if (n == 1 || t <= times[0]) return {0, 0.f};
    if (t >= times[n - 1]) return {n - 1, 0.f};
    size_t i = 0;
    while (times[i + 1] <= t) ++i;
    float span = times[i + 1] - times[i];
    return {i, span > 0 ? (t - times[i]) / span : 0.f};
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
        bound_.push_back({b.transform, b.sprite});
    }
    boundFor_ = state_;
}

void Animator::Apply() {
    if (!state_) return;
    if (boundFor_ != state_ || bound_.size() != state_->tracks.size()) BindState();
    // Writing a pose calls nothing back: the state and its tracks stay put through the loop.
    const AnimationTrack* tracks = state_->tracks.data();
    const size_t count = state_->tracks.size();
    const Bound* bound = bound_.data();
    const float time = time_;
    for (size_t t = 0; t < count; ++t) {
        const AnimationTrack& track = tracks[t];
        Transform* transform = bound[t].transform.Get();
        if (!transform) continue;  // a child the clip names but this object lacks: nothing to move
        auto [i, f] = KeyAt(track.times, time);
        if (track.property == AnimationTrack::Property::Sprite) {
            SpriteRenderer* sprite = bound[t].sprite.Get();
            if (sprite && sprite->sprite != track.sprites[i]) sprite->sprite = track.sprites[i];
            continue;
        }
        Color v = track.values[i];
        if (f > 0) v = Color::Lerp(v, track.values[i + 1], f);
        switch (track.property) {
            case AnimationTrack::Property::Position:
                transform->SetLocalPosition({v.r, v.g, v.b});
                break;
            case AnimationTrack::Property::Rotation:
                transform->SetLocalRotationZ(v.r);
                break;
            case AnimationTrack::Property::Scale:
                transform->SetLocalScale({v.r, v.g, v.b});
                break;
            case AnimationTrack::Property::Color:
                if (SpriteRenderer* sprite = bound[t].sprite.Get()) sprite->color = v;
                break;
            default:
                break;
        }
    }
}

void Animator::Update() {
    if (!state_ || finished_) return;
    time_ += Time::deltaTime() * speed;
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
        int loopsBefore = static_cast<int>((time_ - Time::deltaTime() * speed) / length);
        float saved = time_;
        time_ = std::fmod(time_, length);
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
