#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace wf {

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return Alive() && enabled_ && owner_->activeInHierarchy() && !owner_->IsDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) CallAwake();
        if (!enableCalled_) CallEnable();
    } else if (enableCalled_) {
        CallDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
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
}

void Component::CallAwake() {
    awoken_ = true;
    if (framePasses_ == 0)
        started_ = true;  // nothing to start
    else if (!started_)
        ++pendingStarts_;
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
    if (!started_ && awoken_ && pendingStarts_ > 0) --pendingStarts_;
    started_ = true;
    Start();
}

}  // namespace wf
