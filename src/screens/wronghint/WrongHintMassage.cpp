/*
 * Sounds an alarm as it opens, then offers two ways to reload the gameplay: from sub-level 0 with
 * the hint off, or with the player's state as it is.
 */
#include "screens/wronghint/WrongHintMassage.h"

#include "engine/core/TypeRegistry.h"
#include "gameplay/driver/GamePlayManager.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"

namespace wf {

void WrongHintMassage::RegisterType() {
    TypeRegistry::Global()
        .Register<WrongHintMassage>("WrongHintMassage")
        .Field("btnRestart", &WrongHintMassage::btnRestart)
        .Field("btnHintAgain", &WrongHintMassage::btnHintAgain);
}

void WrongHintMassage::Awake() {
    // A second Awake must not add the click handlers again, or one press would reload twice.
    if (wired_) return;
    wired_ = true;
    OnClick(btnRestart, this, &WrongHintMassage::OnClickRestart);
    OnClick(btnHintAgain, this, &WrongHintMassage::OnClickHintAgain);
}

bool WrongHintMassage::Show(const GUIParameter& parameter) {
    if (auto* audio = AudioController::Instance()) audio->PlaySFX("alarm_out_of_time", 1, false, 0);
    return GUIBase::Show(parameter);
}

void WrongHintMassage::OnClickRestart() {
    UserDataService& users = *UserDataService::Instance();
    // Set and saved ahead of the reload, so that the reload starts with the new state already in
    // place.
    users.SetSubLevel(0);
    users.isShowHint = false;
    users.Save(false);
    if (GamePlayManager* driver = GamePlayManager::Instance()) driver->ReloadGameplay();
}

void WrongHintMassage::OnClickHintAgain() {
    if (GamePlayManager* driver = GamePlayManager::Instance()) driver->ReloadGameplay();
}

}  // namespace wf
