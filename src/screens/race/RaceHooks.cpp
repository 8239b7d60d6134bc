#include "screens/race/RaceHooks.h"

#include <algorithm>

#include "framework/screen/GUIName.h"
#include "gameplay/driver/GameplayHost.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "race/CatRace.h"
#include "screens/ScreenCommon.h"
#include "screens/race/EventCatRace.h"
#include "screens/race/EventCatRaceTutorial.h"
#include "screens/rate/RatePopup.h"
#include "screens/result/ResultScreen.h"

namespace wf {
namespace {

CatRace Race() {
    GameConfigManager& configs = *GameConfigManager::Instance();
    return CatRace(*UserDataService::Instance(), configs.RacingAvatarConfig, configs.RacingSkillConfig);
}

}  // namespace

void InstallRaceHooks() {
    ResultScreen::Hooks.UpdateCount = [] {
        UserDataService& users = *UserDataService::Instance();
        CatRace race = Race();
        // An over race stands still until its screen closes it: a later win changes nothing of its result.
        if (race.IsOver() || users.countEventToUser() >= CatRace::FinishCount) return;
        users.SetCountEventToUser(std::min(users.countEventToUser() + CatRace::PlayerStep, CatRace::FinishCount));
        race.UpdateCount();
    };
    ResultScreen::Hooks.StartEvent = [] {
        UserDataService& users = *UserDataService::Instance();
        CatRace race = Race();
        // A race that is still open (not yet claimed or closed) is not started again.
        if (users.isActiveEventCatRace() && users.IsFirstShowEventCatRace()) return;
        // The tutorial asks whether the first race was given yet, which starting it answers.
        if (!users.IsFirstShowEventCatRace()) GameplayHost::Current().CheckUnlockRacing();
        race.StartEvent();
    };
    // A race closed or claimed on its screen takes the result screen's race button with it.
    EventCatRace::RefreshResultScreen = [] {
        GUIManagerBase* m = GUIManagerBase::Instance();
        if (!m || !m->IsShowed(GUIName::GUI_ResultScreenHandler)) return;
        if (auto* result = m->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)) result->RefreshRaceButton();
    };
    ResultScreen::Hooks.ShowRating = [] {
        if (!RatePopup::IsShowRate()) return;
        GUIManagerBase* m = GUIManagerBase::Instance();
        // The first race's tutorial comes first; the rating offer follows it.
        if (m && m->IsShowed(GUIName::GUI_EventCatRaceTutorialHandler))
            EventCatRaceTutorial::ThenShow = [] { ShowScreen(GUIName::GUI_RatePopupHandler); };
        else
            ShowScreen(GUIName::GUI_RatePopupHandler);
    };
}

}  // namespace wf
