#pragma once
// Loads the "GamePlay" scene and runs its driver's Init, as the start-up service does when the
// player presses play; it is that service's stand-in for the gameplay part (reloading the scene
// for next and retry) until the service exists, and what `whiskerfall --level` and
// `--level-file` start with. Its start initialises the message bus and hands the player record's
// sound switches to the audio controller. Lives on an object that survives scene loads.

#include <filesystem>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "gameplay/driver/GameplayHost.h"

namespace wf {

class GamePlayLauncher : public Component, public GameplayHost {
public:
    static constexpr const char* SceneName = "GamePlay";

    // The launcher, made on first call on an object that survives scene loads.
    static GamePlayLauncher* Ensure();
    // The launcher, or nullptr when none was made.
    static GamePlayLauncher* Instance() { return instance_.Get(); }

    // Applied to the player record once it is loaded, before the first load.
    std::optional<int> StartLevel;
    // Plays this diagram file instead of the catalogue's level.
    std::optional<std::filesystem::path> DiagramFile;
    // Set while a gameplay load runs; a second request meanwhile is ignored.
    bool IsStartLoadGamePlay = false;
    // Gameplay loads started so far.
    int LoadsStarted = 0;

    // Reloads the gameplay scene and plays whatever level the record names.
    void PlayGame() override;
    bool IsLoadingGamePlay() const override { return IsStartLoadGamePlay; }

    void Awake() override;
    void OnDestroy() override;

    // Which level `--level N` plays without touching the player's progress: a level below the
    // one reached is a replay; the one reached or beyond becomes the current level.
    static void ApplyStartLevel(int level);

private:
    Routine IStartLoadGamePlay();
    Routine PrepareServices();
    bool servicesReady_ = false;
    inline static Handle<GamePlayLauncher> instance_;
};

}  // namespace wf
