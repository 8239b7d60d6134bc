/*
 * Keeps the buttons of the booster bar in step by passing each call on to every live handle in
 * ListSKill, and makes the loaded bar reachable through Current(). The attention animation has two
 * routes: PlayAimWarning holds the highlight until it is called again with false, while SetWarning
 * runs a timed routine and stands back while the held one is on.
 */
#include "puzzle/boosters/SkillManager.h"

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "puzzle/boosters/SkillController.h"

namespace wf {
namespace {
Handle<SkillManager>& CurrentBar() {
    static Handle<SkillManager> bar;
    return bar;
}
constexpr const char* kHighLight = "HighLight";
constexpr const char* kBlank = "Normal";
}  // namespace

SkillManager* SkillManager::Current() { return CurrentBar().Get(); }

void SkillManager::Awake() { CurrentBar().Reset(this); }

void SkillManager::OnDestroy() {
    // The check matters when another bar has registered since: this one going away must not clear
    // that registration.
    if (CurrentBar() == this) CurrentBar().Reset();
}

void SkillManager::Init() {
    for (auto& h : ListSKill)
        if (SkillController* button = h.Get()) button->Init();
}

void SkillManager::RefreshData() {
    for (auto& h : ListSKill)
        if (SkillController* button = h.Get()) button->RefreshData();
}

void SkillManager::BlockAllSkill(bool isBlock) {
    for (auto& h : ListSKill)
        if (SkillController* button = h.Get()) button->SetBlockBtn(isBlock);
}

TemplateRef SkillManager::GetBOBPrefab() const {
    if (BOBPrefab.empty()) Log::Warning("---> BOBPrefab is null");
    return BOBPrefab;
}

void SkillManager::PlayOnButtons(const char* state) {
    for (auto& h : ListSKill)
        if (SkillController* button = h.Get())
            if (Animator* anim = button->Anim.Get()) anim->Play(state);
}

void SkillManager::PlayAimWarning(bool isActive) {
    if (isActive == isPlayAnimWarning) return;
    isPlayAnimWarning = isActive;
    PlayOnButtons(isActive ? kHighLight : kBlank);
}

Routine SkillManager::IAnimWarning(bool isWarning) {
    if (!isWarning) {
        PlayOnButtons(kBlank);
        co_return;
    }
    PlayOnButtons(kHighLight);
    co_await Seconds{5.0f};
    PlayOnButtons(kBlank);
    // Cleared only after the wait, so SetWarning can tell a running routine from a finished one.
    hasAnimWarning = false;
}

void SkillManager::SetWarning(bool isWarning) {
    if (!isWarning || isPlayAnimWarning) return;
    // The old routine has to stop first, or its own five-second end would blank the new highlight
    // early.
    if (hasAnimWarning) StopCoroutine(CoAnimWarning);
    CoAnimWarning = StartCoroutine(IAnimWarning(true));
    hasAnimWarning = true;
}

}  // namespace wf
