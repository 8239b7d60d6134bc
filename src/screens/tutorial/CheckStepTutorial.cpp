#include "screens/tutorial/CheckStepTutorial.h"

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
    count = 1;
    OnClick(btnNext, this, &CheckStepTutorial::OnClickStep);
}

void CheckStepTutorial::OnClickStep() {
    if (VisualStateSwitcher* s = state.Get()) s->SetState(count);
    ++count;
}

void CheckStepTutorial::NextStep(int value) {
    if (VisualStateSwitcher* s = state.Get()) s->SetState(value);
    count = value;
}

}  // namespace wf
