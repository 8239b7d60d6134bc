#include "gameplay/driver/GamePlayLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/audio/AudioController.h"
#include "framework/core/MessageBus.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/PlayerAudioSwitches.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"

namespace wf {

GamePlayLauncher* GamePlayLauncher::Ensure() {
    if (GamePlayLauncher* existing = instance_.Get()) return existing;
    GameObject* go = GameObject::Create("[GamePlayLauncher]");
    DontDestroyOnLoad(go);
    return go->AddComponent<GamePlayLauncher>();
}

void GamePlayLauncher::Awake() {
    instance_.Reset(this);
    GameplayHost::Set(this);
}

void GamePlayLauncher::OnDestroy() {
    GameplayHost::Clear(this);
    if (instance_.Get() == this) instance_.Reset();
}

void GamePlayLauncher::ApplyStartLevel(int level) {
    UserDataService& users = *UserDataService::Instance();
    if (level < users.CurrentLevel()) {
        users.SetCurrentLevelFake(level);
    } else {
        users.SetCurrentLevel(level);
        users.SetCurrentLevelFake(0);
    }
    users.SetSubLevel(0);
}

void GamePlayLauncher::PlayGame() {
    if (IsStartLoadGamePlay) return;
    IsStartLoadGamePlay = true;
    ++LoadsStarted;
    StartCoroutine(IStartLoadGamePlay());
}

Routine GamePlayLauncher::PrepareServices() {
    // The bus first: services made below may queue messages from their first frame.
    MessageBus::Instance()->Initialize();
    // The record's switches gate every sound from here on, read afresh for each one.
    AudioController::SetSettings(PlayerAudioSwitches());
    UserDataService* users = UserDataService::Instance();
    if (!users->IsInited) co_await users->Init();
    GameConfigManager* configs = GameConfigManager::Instance();
    if (configs->LevelConfig.LevelDatasConfigs.empty()) configs->LoadPackagedTables();
    users->SetMaxLevelSource([] { return GameConfigManager::Instance()->LevelConfig.MaxLevel(); });
    AudioController::Instance();
    if (StartLevel)
        ApplyStartLevel(*StartLevel);
    else
        // Opening the level map clears a replay pick; until the map exists the start of the game
        // stands in for it, so a fresh or returning player goes on from the level reached.
        users->SetCurrentLevelFake(0);
    servicesReady_ = true;
}

Routine GamePlayLauncher::IStartLoadGamePlay() {
    if (!servicesReady_) co_await PrepareServices();
    auto load = SceneManager::Current().LoadSceneAsync(SceneName);
    while (!load->isDone) co_await NextFrame{};

    Handle<GamePlayManager> driver(GamePlayManager::Instance());
    if (!driver) {
        Log::Error(Str("The \"", SceneName, "\" scene has no GamePlayManager; the level cannot start"));
        IsStartLoadGamePlay = false;
        co_return;
    }
    if (DiagramFile) driver->PlayDiagramFile(*DiagramFile);
    driver->StartCoroutine(driver->Init());
    // Init is the driver's own routine, so a scene torn down meanwhile ends it cleanly.
    while (driver && !driver->InitFinished()) co_await NextFrame{};
    IsStartLoadGamePlay = false;
}

}  // namespace wf
