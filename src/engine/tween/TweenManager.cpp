/*
 * Holds the registered tweens, advances them in list order in each AfterRoutines pass, then drops
 * those that have ended or joined a sequence. Killing marks a tween but leaves it in its list
 * until a pass clears it out.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wf {
namespace {
TweenManager* g_tweens = nullptr;

// Matching goes one way: a GameObject matches tweens owned by its components, but a component does
// not match those owned by its GameObject. A tween without a living target matches nothing.
bool OwnedBy(const Tween& tween, const Object* target) {
    const Object* owner = tween.Target();
    if (!owner || !target) return false;
    if (owner == target) return true;
    if (auto* component = dynamic_cast<const Component*>(owner))
        return static_cast<const Object*>(&component->gameObject()) == target;
    return false;
}
}  // namespace

TweenManager::TweenManager() {
    g_tweens = this;
}

TweenManager::~TweenManager() {
    // Dropped without callbacks: their targets are going too.
    for (auto& t : Live()) t->Kill(false);
    // A manager made later may have taken the place already; it must stay current.
    if (g_tweens == this) g_tweens = nullptr;
}

TweenManager* TweenManager::Current() {
    return g_tweens;
}

void TweenManager::Register(const TweenPtr& tween) {
    if (!tween) return;
    if (auto* manager = Current()) {
        manager->Add(tween);
        return;
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("A tween was made with no engine running; it will not move");
    }
}

void TweenManager::Add(const TweenPtr& tween) {
    (advancing_ ? added_ : tweens_).push_back(tween);
}

// Returns a copy holding shared pointers, so callbacks run by Kill can register tweens without
// disturbing the caller's loop. Tweens waiting in added_ are included.
std::vector<TweenPtr> TweenManager::Live() const {
    std::vector<TweenPtr> live;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->IsActive() && !t->IsNested()) live.push_back(t);
    return live;
}

void TweenManager::AfterRoutines() {
    advancing_ = true;
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Callbacks may add tweens (to added_) but never change tweens_ while we walk it, so each
    // tween stays owned by the list while it runs.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* tween = tweens_[i].get();
        tween->Advance(tween->isUnscaled() ? real : scaled);
    }
    advancing_ = false;
    // Paused tweens are still active and stay. The new ones are appended after this, not yet
    // advanced.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(Live().size());
}

int TweenManager::Kill(const Object* target, bool complete) {
    int killed = 0;
    for (auto& t : Live())
        if (OwnedBy(*t, target) && t->IsActive()) {
            t->Kill(complete);
            ++killed;
        }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    // Tweens that the completion callbacks create are not in this copy and keep running.
    auto live = Live();
    for (auto& t : live) t->Kill(complete);
    return static_cast<int>(live.size());
}

bool TweenManager::IsTweening(const Object* target) const {
    for (auto& t : Live())
        if (OwnedBy(*t, target)) return true;
    return false;
}

}  // namespace wf
