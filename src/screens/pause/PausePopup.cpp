/*
 * Leaves a level in one of three ways, each hiding the popup before anything else. Continue
 * resumes the driver. Restart and home both go through ForgetSubLevel, after which restart reloads
 * the level and home hands over to the gameplay host. Show doesn't pause play itself.
 */
#include "screens/pause/PausePopup.h"

#include "engine/core/TypeRegistry.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/GameplayHost.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenServices.h"

namespace wf {
namespace {

// Both ways out start the level again from its first sub-level next time.
void ForgetSubLevel() {
    UserDataService& users = *UserDataService::Instance();
    users.SetSubLevel(0);
    users.isShowHint = false;
    users.Save(false);
}

}  // namespace

void PausePopup::RegisterType() {
    TypeRegistry::Global()
        .Register<PausePopup>("PausePopup")
        .Field("btnContinue", &PausePopup::btnContinue)
        .Field("btnRestart", &PausePopup::btnRestart)
        .Field("btnHome", &PausePopup::btnHome);
}

void PausePopup::Awake() {
    // Keeps a repeated Awake from hooking the handlers up twice.
    if (wired_) return;
    wired_ = true;
    OnClick(btnContinue, this, &PausePopup::OnClickContinue);
    OnClick(btnRestart, this, &PausePopup::OnClickRestart);
    OnClick(btnHome, this, &PausePopup::OnClickHome);
}

bool PausePopup::Show(const GUIParameter& parameter) {
    ScreenServices::Current().ShowMREC();
    return GUIBase::Show(parameter);
}

void PausePopup::OnClickContinue() {
    Hide();
    if (GamePlayManager* driver = GamePlayManager::Instance()) driver->SetResumeGame();
    PlayPressSound();
    ScreenServices::Current().HideMREC(true);
}

void PausePopup::OnClickRestart() {
    Hide();
    // Has to come before the reload, which would otherwise find the sub-level the player had
    // reached.
    ForgetSubLevel();
    PlayPressSound();
    if (GamePlayManager* driver = GamePlayManager::Instance()) driver->ReloadGameplay();
    ScreenServices::Current().HideMREC(true);
}

void PausePopup::OnClickHome() {
    Hide();
    HideScreen(GUIName::GUI_TutorialMapHandler);
    // The loading screen is requested before Home is called, so that it is in place for the
    // switch.
    ShowScreen(GUIName::GUI_LoadingHandler);
    ForgetSubLevel();
    PlayPressSound();
    GameplayHost::Current().Home();
    ScreenServices::Current().HideMREC(true);
}

}  // namespace wf
