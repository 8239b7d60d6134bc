#pragma once
// A behaviour attached to a GameObject. The engine calls the virtual hooks in the frame order:
// Awake and OnEnable at creation (object active), Start before the first Update, FixedUpdate per
// fixed step, Update and LateUpdate per frame, OnDisable and OnDestroy at the end.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace wf {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Joint2D;

// The frame passes, as bits of a component's pass set. Every component with at least one pass is
// also in the start pass (kStartPass), where it is started before its first FixedUpdate, Update or
// LateUpdate. Broadcasts (application pause and quit) and physics events reach every component.
enum FramePass : uint8_t { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4, kStartPass = 8 };
inline constexpr int kFramePassCount = 4;
inline constexpr int kFixedPassIndex = 0, kUpdatePassIndex = 1, kLatePassIndex = 2, kStartPassIndex = 3;
inline constexpr uint8_t kAllPasses = kFixedPass | kUpdatePass | kLatePass | kStartPass;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Behaviour switch: a disabled component gets no Update/LateUpdate/FixedUpdate.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics events of the last fixed step, delivered to the components of both parties.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // A joint of this object broke under its break force.
    virtual void OnJointBreak2D(Joint2D& /*joint*/) {}
    // The application was paused (focus lost, minimised, asked to quit) or resumed.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Engine side.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Alive, enabled, awoken and started, in one place: what the update passes ask of it.
    bool runs() const { return runs_; }
    // Sets the switch without callbacks; only for components not yet awoken (templates).
    void SetEnabledBeforeAwake(bool enabled) {
        enabled_ = enabled;
        NoteRuns();
    }
    // Runs Start once (the engine's start pass).
    void StartNow() { if (!started_) CallStart(); }
    // Disable, stop routines, OnDestroy, and mark dead; the owner deletes it later.
    void RunDestroy();

    // Engine side: which of the frame passes (FramePass bits) call this one.
    uint8_t framePasses() const { return framePasses_; }
    // Narrows the passes to those the type overrides (FramePassesOf); done where components are made.
    void LimitFramePasses(uint8_t passes) { framePasses_ &= passes; }
    // The passes whose lists hold it now: its passes but those it sits out while idle.
    uint8_t listedPasses() const { return framePasses_ & static_cast<uint8_t>(~idlePasses_); }
    // Components made (awoken) and not yet started, over all scenes; the start pass is skipped at 0.
    static int PendingStarts() { return pendingStarts_; }
    // When it was attached to its object, rising over all objects: its place among the object's
    // components, and a pass leaves out those attached after it began.
    uint64_t attachOrder() const { return attachOrder_; }
    static uint64_t NextAttachOrder() { return nextAttachOrder_; }

protected:
    Component() = default;
    // Sits out the given passes (FixedUpdate, Update, LateUpdate) while it has nothing to do in
    // them, or takes them up again; a pass then skips it without a call. The component must take
    // them up again itself when work comes.
    void SetIdleIn(uint8_t passes, bool idle);

private:
    friend class GameObject;
    friend class SceneRunner;
    friend class RoutineScheduler;
    void CallAwake();
    void CallEnable();
    void CallDisable();
    void CallStart();
    void NoteRuns() { runs_ = Alive() && enabled_ && awoken_ && started_; }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool runs_ = false;  // kept by NoteRuns after each change of the four
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroying_ = false;
    bool ranRoutine_ = false;  // a routine was ever started for it: only then is there any to stop
    uint8_t framePasses_ = kAllPasses;
    uint8_t idlePasses_ = 0;
    uint64_t attachOrder_ = 0;
    static inline int pendingStarts_ = 0;
    static inline uint64_t nextAttachOrder_ = 1;
};

namespace detail {
// Whether T, or a class between it and Component, declares its own `name`: the member found from T
// is then not Component's (an override declared private or protected is not reachable from here,
// which also means it is there).
#define WF_OVERRIDES(name)                                                                        \
    template <class T>                                                                            \
    constexpr bool Overrides##name() {                                                            \
        if constexpr (requires { &T::name; })                                                     \
            return !std::is_same_v<decltype(&T::name), void (Component::*)()>;                    \
        else                                                                                      \
            return true;                                                                          \
    }
WF_OVERRIDES(Start)
WF_OVERRIDES(FixedUpdate)
WF_OVERRIDES(Update)
WF_OVERRIDES(LateUpdate)
#undef WF_OVERRIDES
}  // namespace detail

// The frame passes a component of type T needs: those whose hook T overrides. A type with no
// Update of its own (sprites, bodies, most data holders) costs nothing per frame.
template <class T>
constexpr uint8_t FramePassesOf() {
    uint8_t passes = 0;
    if (detail::OverridesFixedUpdate<T>()) passes |= kFixedPass;
    if (detail::OverridesUpdate<T>()) passes |= kUpdatePass;
    if (detail::OverridesLateUpdate<T>()) passes |= kLatePass;
    if (passes || detail::OverridesStart<T>()) passes |= kStartPass;
    return passes;
}

}  // namespace wf

#include "engine/core/GameObject.h"

namespace wf {
inline Transform& Component::transform() const { return owner_->transform(); }
inline bool Component::isActiveAndEnabled() const {
    return Alive() && enabled_ && owner_->activeInHierarchy() && !owner_->IsDestroying();
}
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
}  // namespace wf
