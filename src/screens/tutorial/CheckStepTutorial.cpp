/*
 * Tracks the next page to show in count and displays pages through a state switcher, one state per
 * page. Taps and direct jumps both go through ShowStep, which keeps the page within range.
 */
#include "screens/tutorial/CheckStepTutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"

namespace wf {

void CheckStepTutorial::RegisterType() {
    TypeRegistry::Global()
        .Register<CheckStepTutorial>("CheckStepTutorial")
        .Field("state", &CheckStepTutorial::state)
        .Field("btnNext", &CheckStepTutorial::btnNext);
}

void CheckStepTutorial::Awake() {
    if (UserDataService* users = UserDataService::Instance()) users->isShowingCage = true;
    if (VisualStateSwitcher* s = state.Get()) s->SetState(0);
    // Page 0 is already showing, so the first tap must show page 1.
    count = 1;
    OnClick(btnNext, this, &CheckStepTutorial::OnClickStep);
}

void CheckStepTutorial::OnClickStep() {
    ShowStep(count);
    ++count;
}

void CheckStepTutorial::NextStep(int value) {
    ShowStep(value);
    count = value;
}

bool CheckStepTutorial::IsDone() const {
    const VisualStateSwitcher* s = state.Get();
    if (!s || s->stateCount() == 0 || s->state() != s->stateCount() - 1) return false;
    // Pages whose object is gone are skipped; one child left on a page means not done.
    for (const Handle<GameObject>& page : s->states.back().objects)
        if (const GameObject* p = page.Get(); p && !p->ChildObjects().empty()) return false;
    return true;
}

void CheckStepTutorial::ShowStep(int step) {
    // Every press of a level may move a tutorial on; past its last step it stays there quietly.
    VisualStateSwitcher* s = state.Get();
    // With no states the upper bound below would be -1, which std::clamp doesn't allow. With three
    // states, step 5 shows page 2.
    if (!s || s->stateCount() == 0) return;
    s->SetState(std::clamp(step, 0, s->stateCount() - 1));
}

}  // namespace wf
