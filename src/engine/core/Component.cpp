/*
 * Takes a component through its hooks and keeps the flags that record which have run, so that
 * OnDisable only follows an OnEnable. Each flag is set before its hook is called, so a hook that
 * calls back in here sees the new state. NoteRuns refreshes the cached answer the update passes
 * ask for, and SetIdleIn moves the component between the scene's pass lists.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace wf {

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    NoteRuns();
    // On an inactive object only the switch is stored and no hook runs.
    if (!owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) CallAwake();
        if (!enableCalled_) CallEnable();
    } else if (enableCalled_) {
        CallDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    // The enabled switch isn't asked: a disabled component on an active object may start routines.
    // An id of 0 means none was started.
    if (!owner_->activeInHierarchy() || !Alive()) {
        Log::Warning(Str("Routine not started: object \"", owner_->name(), "\" is inactive"));
        return 0;
    }
    return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { RoutineScheduler::Current().Stop(id); }
void Component::StopAllCoroutines() { RoutineScheduler::Current().StopAll(*this); }

void Component::RunDestroy() {
    if (!Alive()) return;
    if (enableCalled_) CallDisable();
    RoutineScheduler::Current().StopAll(*this);
    if (awoken_) OnDestroy();
    RoutineScheduler::Current().StopAll(*this);  // OnDestroy may have started one
    Kill();
    NoteRuns();
}

void Component::SetIdleIn(uint8_t passes, bool idle) {
    // A dead component keeps its lists as they are until it is taken out of them.
    if (!Alive()) return;
    // Drops the start pass and passes the type doesn't have: with passes 10 (update, start), a
    // request for 3 (fixed, update) leaves 2.
    passes &= framePasses_ & static_cast<uint8_t>(kFixedPass | kUpdatePass | kLatePass);
    const uint8_t before = listedPasses();
    idlePasses_ = idle ? static_cast<uint8_t>(idlePasses_ | passes) : static_cast<uint8_t>(idlePasses_ & ~passes);
    const uint8_t after = listedPasses();
    // The lists hold the components of active objects of a scene (see GameObject::Attach).
    if (before != after && owner_ && owner_->scene() && owner_->activeInHierarchy())
        owner_->scene()->Relist(*this, before, after);
}

void Component::CallAwake() {
    awoken_ = true;
    if (framePasses_ == 0)
        started_ = true;  // nothing to start
    else if (!started_)
        ++pendingStarts_;
    NoteRuns();
    Awake();
}
void Component::CallEnable() {
    enableCalled_ = true;
    OnEnable();
}
void Component::CallDisable() {
    enableCalled_ = false;
    OnDisable();
}
void Component::CallStart() {
    // Takes back what CallAwake added; a component that never awoke added nothing.
    if (!started_ && awoken_ && pendingStarts_ > 0) --pendingStarts_;
    started_ = true;
    NoteRuns();
    Start();
}

}  // namespace wf
