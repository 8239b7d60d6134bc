#include "app/GameService.h"

#include <SDL.h>

#include <algorithm>

#include "app/GameServiceHost.h"
#include "app/SceneName.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "framework/audio/AudioController.h"
#include "framework/core/MessageBus.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/PlayerAudioSwitches.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "screens/race/RaceHooks.h"
#include "screens/SplashScreenData.h"

namespace wf {
namespace {

void ShowScreen(int index, GUIParameter parameter = {}) {
    if (GUIManagerBase* gui = GUIManager::Instance()) gui->ShowGUI(index, parameter);
}
void HideScreen(int index) {
    if (GUIManagerBase* gui = GUIManager::Instance()) gui->HideGUI(index);
}
template <class F>
auto Call(const F& f, decltype(f()) whenMissing) {
    return f ? f() : whenMissing;
}
template <class F>
void Call(const F& f) {
    if (f) f();
}

}  // namespace

void GameService::Development::Log(std::string_view debugLog, LogType type) {
    if (!isEnableDebug) return;
    switch (type) {
        case LogType::Warning: wf::Log::Warning(debugLog); break;
        case LogType::Log: wf::Log::Info(debugLog); break;
        default: wf::Log::Error(debugLog); break;
    }
}

void GameService::OnAwake() {
    // Keep the screen awake while the game runs (the window keeps running without focus).
    SDL_DisableScreenSaver();
    const PreferenceStore& prefs = PreferenceStore::Global();
    // The developer tool's stored switches.
    if (prefs.GetInt("GameConfig_EnableCreativeUI", 0) == 1) IsDebug = true;
    Development::isEnableDebug = IsDebug;
    if (!IsDebugMode) {
        IsDebugMode = prefs.GetInt("GameConfig_EnableDebugUI", 0) == 1 ||
                      prefs.GetInt("GameConfig_EnableCheatPassLevel", 0) == 1;
    }
    if (IsDebug) IsDebugMode = true;
    // The result screen's race and rating moments go to the race's rules and the rating popup.
    InstallRaceHooks();
    host_ = std::make_unique<GameServiceHost>(*this);
    GameplayHost::Set(host_.get());
}

void GameService::OnDestroyed() {
    GameplayHost::Clear(host_.get());
}

void GameService::Start() {
    // The splash shows in Start, once the scene's screen manager is awake beside us.
    Handle<GameService> self(this);
    SplashScreenData splash;
    splash.progress = [self] { return self ? self->progress : 1.0f; };
    ShowScreen(GUIName::GUI_SplashScreenHandler, {splash});
    StartCoroutine(IServiceProcessing());
}

void GameService::Update() {
    progress = std::clamp(std::min(progress + Time::unscaledDeltaTime(), progressMax), 0.0f, 1.0f);
}

void GameService::SetMilestone(float x) {
    progressMax = std::max(progressMax, x);
}

Routine GameService::IServiceProcessing() {
    SetMilestone(0.1f);
    MessageBus::Instance()->Initialize();
    // The record's switches gate every sound from here on, read afresh for each one (as on
    // until the record is loaded).
    AudioController::SetSettings(PlayerAudioSwitches());
    Call(Services.InitRemoteConfig);
    SetMilestone(0.11f);
    co_await ICheckInitFirebase();

    SetMilestone(0.12f);
    co_await ICheckRemoteConfig();

    SetMilestone(0.2f);
    UserDataService* users = UserDataService::Instance();
    if (!users->IsInited) co_await users->Init();
    Call(Services.AfterPlayerRecord);
    users->SetMaxLevelSource([] { return GameConfigManager::Instance()->LevelConfig.MaxLevel(); });

    // Every run begins the current level at its first sub-level.
    users->SetSubLevel(0);
    co_await Seconds{0.5f};

    SetMilestone(0.3f);
    GameConfigManager* configs = GameConfigManager::Instance();
    if (configs->LevelConfig.LevelDatasConfigs.empty()) configs->LoadPackagedTables();
    co_await configs->IInit();

    Call(Services.InitAttribution);
    SetMilestone(0.4f);
    co_await EndOfFrame{};

    SetMilestone(0.5f);
    Call(Services.InitAdverts);
    co_await EndOfFrame{};

    SetMilestone(0.65f);
    Call(Services.InitTrackingConsent);
    SetMilestone(0.7f);
    co_await Seconds{0.5f};

    SetMilestone(0.8f);
    SetUpDefaultData();
    SetMilestone(1.0f);
    co_await EndOfFrame{};

    AudioController::Instance()->InitHaptic();
    // Opening the level map clears a replay pick, so a returning player goes on from the level
    // reached.
    users->SetCurrentLevelFake(0);
    ShowScreen(GUIName::GUI_MainMenuHandler);
    HideScreen(GUIName::GUI_SplashScreenHandler);
    LastLevelSelecetd = users->CurrentLevel();
    co_await EndOfFrame{};

    Call(Services.LoadingCompleted);
    startupDone_ = true;
    Log::Info(Str("Start-up done after ", Time::unscaledTime(), " s: the level map is up"));

    // `--level` and `--level-file` go straight on to the level, through the same flow as a tap
    // on the map's play button.
    if (StartLevel || DiagramFile) {
        if (StartLevel) ApplyStartLevel(*StartLevel);
        LastLevelSelecetd = users->CurrentLevelFake() > 0 ? users->CurrentLevelFake() : users->CurrentLevel();
        PlayGame();
    }
}

Routine GameService::ICheckInitFirebase() {
    // The service never reports itself initialised when what it stands on is missing: the wait
    // is bounded like the fetch's, and the defaults are parsed then.
    const float start = Time::unscaledTime();
    while (!Call(Services.IsRemoteConfigInitialised, true) && Time::unscaledTime() - start < InitWaitLimit)
        co_await EndOfFrame{};
    if (!Call(Services.IsRemoteConfigInitialised, true))
        Log::Warning(Str("The remote configuration did not start within ", InitWaitLimit,
                         " s; going on with the stored or built-in settings"));
}

Routine GameService::ICheckRemoteConfig() {
    // A service that never started fetches nothing: no wait for it.
    const bool started = Call(Services.IsRemoteConfigInitialised, true);
    const float start = Time::unscaledTime();
    while (started && Time::unscaledTime() - start < FetchWaitLimit && !Call(Services.IsRemoteFetchComplete, true) &&
           Call(Services.IsInternetReachable, false))
        co_await RealSeconds{Time::unscaledDeltaTime()};
    Call(Services.ParseRemoteConfig);
}

void GameService::PlayGame() {
    if (IsStartLoadGamePlay) return;
    IsStartLoadGamePlay = true;
    StartLoadGamePlay();
}

void GameService::StartLoadGamePlay() {
    IsStartLoadGamePlay = true;
    ++loadsStarted_;
    Call(Services.PlayGame);
    Call(Services.LevelStart);
    Development::Log("FireEvent_GameService");
    StartCoroutine(IStartLoadGamePlay());
}

void GameService::Home() {
    StartCoroutine(ILoadScene(
        SceneName::Main,
        [] {
            ShowScreen(GUIName::GUI_MainMenuHandler);
            HideScreen(GUIName::GUI_LoadingHandler);
        },
        0.5f));
}

Routine GameService::ILoadScene(std::string sceneName, std::function<void()> onCompleteCallback,
                                float delayCallBack) {
    auto load = SceneManager::Current().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await NextFrame{};
    if (delayCallBack != 0)
        co_await Seconds{delayCallBack};
    else
        co_await EndOfFrame{};
    if (onCompleteCallback) onCompleteCallback();
}

Routine GameService::IStartLoadGamePlay() {
    if (GUIManagerBase* gui = GUIManager::Instance()) gui->CloseAll();
    ShowScreen(GUIName::GUI_LoadingHandler);
    UserDataService* users = UserDataService::Instance();
    if (LastLevelSelecetd < 0) LastLevelSelecetd = users->CurrentLevel();
    co_await EndOfFrame{};

    if (SceneManager::Current().activeScene().name() == SceneName::GamePlay) {
        // A replay from inside a level passes through the map scene, so the old level is gone.
        co_await ILoadScene(SceneName::Main, nullptr, 0);
        co_await EndOfFrame{};
        co_await EndOfFrame{};
    } else {
        co_await EndOfFrame{};
    }
    co_await ILoadScene(SceneName::GamePlay, nullptr, 0);

    Handle<GamePlayManager> driver(GamePlayManager::Instance());
    if (!driver) {
        Log::Error(Str("The \"", SceneName::GamePlay, "\" scene has no GamePlayManager; the level cannot start"));
        co_return;  // the load never finished: IsStartLoadGamePlay stays set
    }
    if (DiagramFile) driver->PlayDiagramFile(*DiagramFile);
    driver->StartCoroutine(driver->Init());
    // Init is the driver's own routine, so a scene torn down meanwhile ends it cleanly.
    while (driver && !driver->InitFinished()) co_await NextFrame{};

    HideScreen(GUIName::GUI_LoadingHandler);
    Call(Services.ShowBannerAds);
    CheckStatusLevel();
    IsStartLoadGamePlay = false;
}

void GameService::CheckStatusLevel() {
    if (!IsShowTutorialMap()) return;
    const GamePlayManager* driver = GamePlayManager::Instance();
    const auto& map = driver ? driver->CurrentMapData() : nullptr;
    if (map && map->IsHard) return;
    ShowScreen(GUIName::GUI_TutorialMapHandler);
}

void GameService::GrantIfNone(Skill skill, const char* line) {
    UserDataService& users = *UserDataService::Instance();
    if (users.CountSkillValid(skill) <= 0)
        if (SkillManager* bar = SkillManager::Current())
            for (const Handle<SkillController>& handle : bar->ListSKill) {
                SkillController* button = handle.Get();
                if (!button || button->MySkill != skill) continue;
                button->RefreshData();
                users.AddSkill(skill, 1);
                users.Save(true);
                button->RefreshData();
            }
    Development::Log(line);
}

bool GameService::IsShowTutorialMap() {
    UserDataService& users = *UserDataService::Instance();
    // The level being played: a replay from the map gets its own level's tutorial, not the one
    // of the level the player has reached.
    const int level = users.LevelPlayed();
    const int subLevel = users.SubLevel();
    const auto& table = GameConfigManager::Instance()->TutorialConfig.ListTutorialMapLevel;
    auto entry = std::find_if(table.begin(), table.end(),
                              [&](const TutorialMapLevel& t) { return t.Level == level && t.SubLevel == subLevel; });
    if (entry == table.end()) return false;
    const std::string& id = entry->Id;
    if (id.find("hint") != std::string::npos) GrantIfNone(Skill::HINT, "buff hint");
    if (id.find("bob") != std::string::npos) {
        users.isShowTutorialBuffBOB = true;
        GrantIfNone(Skill::BOB, "buff bob");
    } else if (id.find("cage") != std::string::npos) {
        users.isShowTutorialBuffCAGE = true;
        GrantIfNone(Skill::CAGE, "buff cage");
    }
    return !users.isShowHint;
}

void GameService::CheckUnlockRacing() {
    UserDataService& users = *UserDataService::Instance();
    if (users.IsFirstShowEventCatRace()) return;
    Development::Log("----> tutorial unlock racing", Development::LogType::Error);
    // The race tutorial is shown with a close action that opens the race; its screen comes with
    // the race, and until then the number has no handler and nothing shows.
    std::function<void()> onClose = [] {
        UserDataService& u = *UserDataService::Instance();
        u.SetIsActiveEventCatRace(true);
    };
    ShowScreen(GUIName::GUI_EventCatRaceTutorialHandler, {onClose});
}

void GameService::ApplyStartLevel(int level) {
    UserDataService& users = *UserDataService::Instance();
    if (level < users.CurrentLevel()) {
        users.SetCurrentLevelFake(level);
    } else {
        users.SetCurrentLevel(level);
        users.SetCurrentLevelFake(0);
    }
    users.SetSubLevel(0);
}

bool GameService::IsPlayCurrentLevel() const {
    return LastLevelSelecetd == UserDataService::Instance()->CurrentLevel();
}

}  // namespace wf
