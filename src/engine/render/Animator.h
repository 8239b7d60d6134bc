#pragma once
// Plays named states from an authored clip file (see AnimationClip.h) on its object and children.
// Advances in Update by game time × speed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AnimationClip.h"

namespace wf {

class Transform;
class SpriteRenderer;

class Animator : public Component {
  public:
    std::string clips;         // resource path of the clip file ("Anim/cat.json")
    std::string defaultState;  // played at start; empty: the file's default, else blank
    float speed = 1.0f;

    // Plays the state from its start, also when it is the current one. An unknown name writes a
    // warning and keeps the current state; an empty name goes blank (nothing animates).
    void Play(std::string_view state);
    // True while `state` is current and still running (a finished once-clip is not playing).
    bool IsPlaying(std::string_view state) const;
    // True when `state` is the current state, finished or not.
    bool IsInState(std::string_view state) const { return current_ == state; }
    const std::string& currentState() const { return current_; }
    // Time in the state over its length: grows past 1 on loops (whole part = loops done), stops at 1
    // for a once-clip; 0 for blank or zero-length states.
    float normalizedTime() const;
    bool HasState(std::string_view state) const;
    // Puts every animated value back as it was when the animator first bound, and plays the
    // default state.
    void Rebind();
    // Called with the state's name each time its clip reaches the end (every loop for looped ones).
    std::function<void(const std::string& state)> onClipEnd;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Engine side: applies the pose at the current time (also used right after Play).
    void Apply();

  private:
    struct Binding {
        Transform* transform = nullptr;
        SpriteRenderer* sprite = nullptr;
    };
    struct Rest {
        Transform* transform;
        SpriteRenderer* sprite;
        Vec3 position, scale;
        float rotation;
        Color color;
        std::string spriteName;
    };
    void EnsureLoaded();
    Binding Bind(const std::string& path);
    void RememberRest(const Binding& b);
    // Looks up the objects of the current state's tracks; kept until the state is played again.
    void BindState();

    std::shared_ptr<const AnimationClipSet> set_;
    bool loaded_ = false;
    std::string loadedFor_;
    const AnimationState* state_ = nullptr;
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
    bool started_ = false;
    std::vector<Rest> rest_;
    // A track as the pose loop reads it: its keys and the objects it moves, plus the key the last
    // search ended at (time runs forward within a state, so the next search starts there).
    struct Bound {
        Handle<Transform> transform;
        Handle<SpriteRenderer> sprite;
        const float* times = nullptr;
        const Color* values = nullptr;         // keyed channels
        const std::string* sprites = nullptr;  // sprite swaps
        size_t last = 0;                       // index of the last key
        size_t key = 0;  // where the last search between keys ended; always below `last`
        AnimationTrack::Property property = AnimationTrack::Property::Sprite;
        bool still = false;  // every key poses the same: the first key's value is written as is
    };
    std::vector<Bound> bound_;  // one per track of boundFor_
    const AnimationState* boundFor_ = nullptr;
};

}  // namespace wf
