/*
 * Passes the driver's and the screens' requests on: scene flow and debug switches to the
 * GameService given at construction, level moments to FireEventManager, HideMREC to AdsManager. It
 * keeps only a reference, so the service must outlive it; the service owns the host and
 * unregisters it in OnDestroyed.
 */
#include "app/GameServiceHost.h"

#include "app/GameService.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FireEventManager.h"

namespace wf {

void GameServiceHost::PlayGame() { service_.PlayGame(); }
bool GameServiceHost::IsLoadingGamePlay() const { return service_.IsStartLoadGamePlay; }
void GameServiceHost::Home() { service_.Home(); }
bool GameServiceHost::IsShowTutorialMap() { return service_.IsShowTutorialMap(); }
void GameServiceHost::CheckUnlockRacing() { service_.CheckUnlockRacing(); }
bool GameServiceHost::IsDebug() const { return service_.IsDebug; }
bool GameServiceHost::IsDebugMode() const { return service_.IsDebugMode; }
// Debug implies debug mode: switching the mode off while IsDebug is set leaves it on.
void GameServiceHost::SetDebugMode(bool on) { service_.IsDebugMode = on || service_.IsDebug; }
// Turning debug off silences the debug lines but leaves IsDebugMode as it was; clearing both takes
// this call first, then SetDebugMode(false).
void GameServiceHost::SetDebug(bool on) {
    service_.IsDebug = on;
    GameService::Development::isEnableDebug = on;
    if (on) service_.IsDebugMode = true;
}
void GameServiceHost::SetLastLevelSelecetd(int level) { GameService::LastLevelSelecetd = level; }
int GameServiceHost::LastLevelSelecetd() const { return GameService::LastLevelSelecetd; }

void GameServiceHost::LevelStart() { FireEventManager::LevelStart(); }
void GameServiceHost::LevelWin() { FireEventManager::LevelWin(); }
void GameServiceHost::LevelFailed() { FireEventManager::LevelFailed(); }
void GameServiceHost::Time_out(int level, int sublevel) { FireEventManager::Time_out(level, sublevel); }
void GameServiceHost::HideMREC(bool showCollapAds) { AdsManager::Instance()->HideMREC(showCollapAds); }

}  // namespace wf
