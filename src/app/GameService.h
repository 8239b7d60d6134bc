#pragma once
// The application's conductor: brings every service up in a fixed order behind the splash
// screen, shows the level map, and moves the player between the map and the gameplay scene.
// Lives in the "Initial" scene and survives every scene load.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameServiceHost.h"
#include "app/StartupServices.h"
#include "engine/core/Routine.h"
#include "framework/core/Skill.h"
#include "framework/core/SingletonMonoDontDestroy.h"
#include "services/config/FirebaseConfig.h"

namespace wf {

class GameServiceHost;  // defined in GameServiceHost.h

class GameService : public SingletonMonoDontDestroy<GameService> {
  public:
    static constexpr const char* kTypeName = "GameService";

    // The game's own debug lines; silent unless the debug switch is on.
    struct Development {
        enum class LogType { Log, Warning, Error };
        inline static bool isEnableDebug = true;
        static void Log(std::string_view debugLog, LogType type = LogType::Log);
    };

    // Set in the scene (and by the developer tool's stored switches).
    bool IsDebug = false;
    bool IsDebugMode = false;
    // The level the player chose to play.
    inline static int LastLevelSelecetd = 0;
    // True while a gameplay load is in progress; guards against a second one.
    bool IsStartLoadGamePlay = false;
    std::vector<std::string> CurPoolList;
    static constexpr bool IsWebGLFlow = false;
    // Splash progress shown to the player, and the milestone it may run up to.
    float progress = 0;
    float progressMax = 0;
    // The parsed remote configuration; set once during start-up (built-in defaults until then).
    FirebaseConfig FirebaseRemoteConfig;
    // The longest start-up waits for the remote configuration service to report itself
    // initialised, in seconds of real time.
    float InitWaitLimit = 5.0f;
    // And for its fetch.
    float FetchWaitLimit = 5.0f;

    // The outside services start-up calls; set before the "Initial" scene loads.
    inline static StartupServices Services;
    // What the command line asks: a level to play at once after start-up, or a diagram file.
    inline static std::optional<int> StartLevel;
    inline static std::optional<std::filesystem::path> DiagramFile;

    // Starts a gameplay load unless one is in progress.
    void PlayGame();
    void ShowGamePlay() { PlayGame(); }
    // Reports the level's start and loads the gameplay scene (the caller set IsStartLoadGamePlay).
    void StartLoadGamePlay();
    // Back to the level map scene.
    void Home();
    // Loads a scene, then waits delayCallBack seconds (or to the end of the frame) and calls back.
    Routine ILoadScene(std::string sceneName, std::function<void()> onCompleteCallback, float delayCallBack);
    // Opens the booster tutorial when one is due for a level that is not a hard one.
    void CheckStatusLevel();
    // Whether a booster tutorial is due now; grants its free booster when the player holds none.
    bool IsShowTutorialMap();
    // Opens the race tutorial the first time.
    void CheckUnlockRacing();
    bool IsPlayCurrentLevel() const;
    // Which level `--level N` plays without touching the player's progress: a level below the
    // one reached is a replay; the one reached or beyond becomes the current level.
    static void ApplyStartLevel(int level);
    // True once start-up has shown the level map.
    bool IsStartupDone() const { return startupDone_; }
    // Gameplay loads started so far.
    int LoadsStarted() const { return loadsStarted_; }

    void Update() override;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void Start() override;

  private:
    void SetMilestone(float x);
    Routine IServiceProcessing();
    Routine ICheckInitFirebase();
    Routine ICheckRemoteConfig();
    Routine IStartLoadGamePlay();
    void SetUpDefaultData() {}
    // When the player holds none of that booster: one for each of the level's booster buttons of
    // that kind, saved at once, the button redrawn.
    static void GrantIfNone(Skill skill, const char* line);

    std::unique_ptr<GameServiceHost> host_;
    bool startupDone_ = false;
    int loadsStarted_ = 0;
};

}  // namespace wf
