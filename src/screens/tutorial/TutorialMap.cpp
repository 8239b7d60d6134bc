#include "screens/tutorial/TutorialMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/effects/TutorialContinue.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"

namespace wf {

void TutorialMap::RegisterType() {
    TypeRegistry::Global()
        .Register<TutorialMap>("TutorialMap")
        .Field("parentTrans", &TutorialMap::parentTrans)
        .Field("btnContinue", &TutorialMap::btnContinue);
}

void TutorialMap::Awake() {
    // Tutorial texts that fade away move the overlay on through this.
    Handle<TutorialMap> self(this);
    TutorialContinue::Set([self] {
        if (self) self->OnClickContinue();
    });
    if (wired_) return;
    wired_ = true;
    OnClick(btnContinue, this, &TutorialMap::OnClickContinue);
}

void TutorialMap::OnDestroy() { TutorialContinue::Set({}); }

bool TutorialMap::Show(const GUIParameter& parameter) {
    const bool shown = GUIBase::Show(parameter);
    Transform* parent = parentTrans.Get();
    if (!parent) return shown;
    for (GameObject* child : parent->gameObject().ChildObjects()) Destroy(child);
    const TutorialConfig& tutorials = GameConfigManager::Instance()->TutorialConfig;
    if (tutorials.ListTutorialMapLevel.empty()) {
        Log::Error("tutorialDatas is null");
        return shown;
    }
    UserDataService& users = *UserDataService::Instance();
    if (const TutorialMapLevel* tutorial = tutorials.Find(users.CurrentLevel(), users.SubLevel());
        tutorial && !tutorial->TutorialPrefab.empty())
        tutorial->TutorialPrefab.Instantiate(parent);
    return shown;
}

void TutorialMap::OnClickContinue() { Hide(); }

}  // namespace wf
