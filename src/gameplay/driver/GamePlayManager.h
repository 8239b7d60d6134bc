#pragma once
// Runs one level from the moment the gameplay scene is ready until the result screen: the game
// state, the level clock, one map per sub-level laid out MapSpacing apart along x (only the
// current one active), the hand-over between them and the end of the level.
//
// One per gameplay scene, reached through Instance(). The start-up service runs Init() as a
// routine on the driver; the referee sends its verdict through Process (the driver is the
// puzzle's GameplayLink); popups pause, resume and add time.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "level/catalogue/LevelDatasConfig.h"
#include "puzzle/GameplayLink.h"

namespace wf {

class Camera;
class CatShapeManager;
class LevelManager;
class UIGamePlay;
class MapProblemBoard;

class GamePlayManager : public Component, public GameplayLink {
public:
    static constexpr float MapSpacing = 15.0f;
    static constexpr const char* MapTemplate = "Prefabs/Maps/map demo";
    static constexpr const char* CatDanceTemplate = "Prefabs/Maps/MapCatDance";
    // Seconds of play without a touch before the clock ticks, and the least time left for it.
    static constexpr float IdleTickSeconds = 30.0f;
    static constexpr float IdleTickMinimumLeft = 6.0f;
    static constexpr float WarningSeconds = 5.25f;

    // Raised (with the driver) once the camera has reached the next sub-level of a won level.
    UiEvent<GamePlayManager*> NexSublevelEvent;

    // The driver of the loaded gameplay scene; nullptr when there is none.
    static GamePlayManager* Instance() { return instance_.Get(); }

    // Scene settings.
    Handle<Camera> GPCamera;
    Handle<UIGamePlay> GameUI;
    // The objects of the booster bar (SkillManager), the cage's highlights (HighLineManager) and
    // its tap input (MyInputManager); play start initialises the bar and switches the input on.
    Handle<GameObject> MySkillManager;
    Handle<GameObject> MyHighLineManager;
    Handle<GameObject> InputManager;
    int MyMap = 0;
    TemplateRef ParrotPrefab_;  // "ParrotPrefab" in templates
    TemplateRef BonePrefab_;    // "BonePrefab" in templates
    // Shows content problems (a diagram that does not build) on screen.
    Handle<MapProblemBoard> ProblemBoard;

    // Raised on every real change of the state.
    UiEvent<GameState> OnGameStateChanged;
    float TotalTime = 0;
    float GameTime = 0;     // left on the level clock; may go below 0
    float noActionTime = 0;  // since the last touch or key press while playing
    bool nextIsSubMap = false;
    bool isEndLevel = false;

    // Read-only views.
    const std::shared_ptr<const MapDataConfig>& CurrentMapData() const { return currentMapData; }
    bool IsEndLevel() const { return isEndLevel; }
    bool NextIsSubMap() const { return nextIsSubMap; }
    LevelManager* CurrentLEvelControl() const { return currenLevelControl.Get(); }
    LevelManager* CurrentLevelControl() const override { return currenLevelControl.Get(); }
    const LevelDatasConfig& CurrentLevelDataConfig() const { return currentLevelDataConfig; }
    // Referees of the built sub-level maps, in creation order.
    const std::vector<Handle<LevelManager>>& ListLevel() const { return listLevel; }
    CatShapeManager* CatShape() const { return catShapeManager.Get(); }
    // Content problems of the last build (empty when every map was built).
    const std::vector<std::string>& BuildProblems() const { return problems_; }
    // True once Init has run to its end (whether or not play could start).
    bool InitFinished() const { return initFinished_; }

    // State change with the log line "CurState:: <name>" and OnGameStateChanged; nothing when
    // the state is already value.
    void SetCurState(GameState value);

    // Builds every sub-level map of the level being played and starts play. A routine.
    Routine Init();
    // Plays one diagram file instead of the catalogue's level (the level designer's preview);
    // call before Init. The sub-level takes the catalogue's settings of the diagram of that name
    // when there is one.
    void PlayDiagramFile(std::filesystem::path file);

    void SetPauseGame() override;
    void SetResumeGame() override;
    // Adds timeAdd seconds (a clock below 0 starts from 0) and resumes.
    void SetAddMoreTime(float timeAdd);
    // Ends play of the current sub-level with its verdict.
    void Process(bool _isWin) override;
    // Rebuilds the current sub-level; the clock starts again at its Timer.
    void ReloadSublevel() override;
    // Both reload the gameplay scene through the start-up service.
    void PlayGame();
    void ReloadGameplay();
    // Activates the sub-level's map and glides the camera there; callBackAction on arrival.
    void SetNextMapData(int currentSublevel, std::function<void()> callBackAction);
    // Grants the boosters the sub-level unlocks.
    void CheckUnlockSkill(const MapDataConfig& levelData);
    // Whether a story chapter belongs to the record's current level and sub-level.
    bool IsShowStory() const;
    // Builds the level's cat-dance finale one map spacing past the last sub-level.
    void CreateMapCatDance();

    // GameplayLink.
    GameState CurState() const override { return curState; }
    TemplateRef ParrotPrefab() const override { return ParrotPrefab_; }
    TemplateRef BonePrefab() const override { return BonePrefab_; }
    CameraBoundRect CameraBound() const override;
    // Through the screen manager; a number without a handler is logged and shows nothing.
    void ShowGUI(int screen, std::vector<std::any> parameter) override;
    bool SetMapState(GameObject& map) override;

    // The referees' last-chance hook: opens the offer while playing with no other screen up (the
    // hint tutorial aside); true when it opened.
    bool OfferLastChance(const LastChancePopupData& data);

    // Whether that screen is showing, and hiding it.
    bool IsGUIShowed(int screen) const;
    void HideGUI(int screen);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Registers the component and its fields for templates.
    static void RegisterType();

private:
    Routine ICreateNewMap(int sublevel);
    Routine DelayCameraSetNextMapData(std::function<void()> callBackAction);
    Routine IProcess(bool _isWin);
    Routine IReloadSubLevel();
    Routine ShowResultScreen(bool isWin);

    bool LookUpLevel();
    std::optional<std::string> DiagramText(const MapDataConfig& mapData);
    void Problem(std::string text);
    void ShowProblems();
    bool InputBeganThisFrame() const;

    GameState curState = GameState::Ready;
    Handle<LevelManager> currenLevelControl;
    Handle<LevelManager> previousLevelControl;
    Handle<GameObject> newMap;
    std::shared_ptr<const MapDataConfig> currentMapData;
    Handle<CatShapeManager> catShapeManager;
    LevelDatasConfig currentLevelDataConfig;
    std::vector<Handle<LevelManager>> listLevel;

    std::optional<std::filesystem::path> diagramFile_;
    std::vector<std::string> problems_;
    bool initFinished_ = false;
    bool inputInited_ = false;
    inline static Handle<GamePlayManager> instance_;
};

}  // namespace wf
