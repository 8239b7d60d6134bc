/*
 * Runs one play of a level. Init looks the level up, builds a map for each sub-level, enables the
 * first and sets the state to Playing, which lets Update count the clock down. Process takes the
 * verdict and leads on to the next sub-level or, after the finale, to the result screen. Each
 * switch goes through SetNextMapData, which picks the current referee and passes its callback to a
 * delayed camera move. Handles are used where an object may be destroyed while a routine waits.
 * Problems met while building are gathered, and a level that has some is not played.
 */
#include "gameplay/driver/GamePlayManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioController.h"
#include "framework/screen/GUIBase.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GameplayHost.h"
#include "gameplay/driver/ResultScreenData.h"
#include "gameplay/driver/StoryScreenData.h"
#include "gameplay/hud/MapProblemBoard.h"
#include "gameplay/hud/UIGamePlay.h"
#include "level/scenery/MapController.h"
#include "level/builder/PuzzleController.h"
#include "level/config/GameConfigManager.h"
#include "level/finale/CameraMover.h"
#include "level/finale/CatShapeManager.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/MyInputManager.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {

namespace {

UserDataService& Users() { return *UserDataService::Instance(); }

int LevelPlayed() { return Users().LevelPlayed(); }

}  // namespace

// Ties the names used in templates to the driver's members; the two prefab names are written
// without the underscore their members carry.
void GamePlayManager::RegisterType() {
    TypeRegistry::Global()
        .Register<GamePlayManager>("GamePlayManager")
        .Field("GPCamera", &GamePlayManager::GPCamera)
        .Field("GameUI", &GamePlayManager::GameUI)
        .Field("MySkillManager", &GamePlayManager::MySkillManager)
        .Field("MyHighLineManager", &GamePlayManager::MyHighLineManager)
        .Field("InputManager", &GamePlayManager::InputManager)
        .Field("MyMap", &GamePlayManager::MyMap)
        .Field("ParrotPrefab", &GamePlayManager::ParrotPrefab_)
        .Field("BonePrefab", &GamePlayManager::BonePrefab_)
        .Field("ProblemBoard", &GamePlayManager::ProblemBoard);
}

void GamePlayManager::Awake() {
    instance_.Reset(this);
    // From here on the code that asks for GameplayLink::Current gets this driver, until OnDestroy
    // takes it back.
    GameplayLink::Set(this);
    // The booster bar and highlight pool may sit among the driver's children unnamed.
    auto findChild = [this](const char* name) -> GameObject* {
        for (GameObject* child : gameObject().ChildObjects())
            if (child->name() == name) return child;
        return nullptr;
    };
    // A reference set by the template wins; the search by name covers direct children only and may
    // still find nothing.
    if (!MySkillManager) MySkillManager = findChild("SkillManager");
    if (!MyHighLineManager) MyHighLineManager = findChild("HighLineManager");
}

void GamePlayManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
    // Cleared only if it is still this driver, so a newer driver that has already taken the link
    // keeps it.
    if (&GameplayLink::Current() == this) GameplayLink::Set(nullptr);
}

// Setting the same state again does nothing, so listeners hear real changes only. The new state is
// stored before the event goes out, so a listener that reads it sees the new value.
void GamePlayManager::SetCurState(GameState value) {
    if (value == curState) return;
    curState = value;
    Log::Info("CurState:: " + EnumToString(value));
    OnGameStateChanged.Invoke(value);
}

// Has to come before Init, because LookUpLevel and DiagramText choose between file and catalogue
// by whether this is set.
void GamePlayManager::PlayDiagramFile(std::filesystem::path file) { diagramFile_ = std::move(file); }

// ---- Starting a level ---------------------------------------------------------------------

bool GamePlayManager::LookUpLevel() {
    auto* configs = GameConfigManager::Instance();
    const LevelConfig& catalogue = configs->LevelConfig;
    if (diagramFile_) {
        // A one-sub-level level; the catalogue's settings of a diagram of the same name, if any.
        MapDataConfig map;
        map.MapName = diagramFile_->stem().string();
        map.Map = "map1";
        // On a match the whole catalogue entry is copied, its timer and unlock counts included. If
        // several entries share the name, the last one wins.
        for (auto& level : catalogue.LevelDatasConfigs)
            for (auto& sub : level.LevelDataConfigs)
                if (sub.MapName == map.MapName) map = sub;
        // Set after the search, since a matching entry may be a middle sub-level; a win must lead
        // to the finale and result, as there is no next map.
        map.IsEnd = true;
        currentLevelDataConfig = {};
        currentLevelDataConfig.Level = LevelPlayed();
        currentLevelDataConfig.LevelDataConfigs.push_back(map);
        return true;
    }
    const LevelDatasConfig* found = catalogue.GetLevelConfig(LevelPlayed());
    if (!found) {
        Problem("The level catalogue holds no level; nothing to play");
        return false;
    }
    // A copy: an online refresh of the catalogue must not pull the level from under the driver.
    currentLevelDataConfig = *found;
    if (currentLevelDataConfig.LevelDataConfigs.empty()) {
        Problem(Str("Level ", currentLevelDataConfig.Level, " has no sub-levels in the catalogue"));
        return false;
    }
    return true;
}

// Order matters here: maps are built before one is chosen, and the booster unlocks are granted
// before the interface and the booster bar start.
Routine GamePlayManager::Init() {
    initFinished_ = false;
    problems_.clear();
    if (auto* board = ProblemBoard.Get()) board->Clear();
    SetCurState(GameState::Ready);
    Users().SetSubLevel(0);
    previousLevelControl.Reset();
    listLevel.clear();
    if (!LookUpLevel()) {
        ShowProblems();
        // Set on the failing ways out too, or a caller that waits for Init to finish would wait
        // for ever.
        initFinished_ = true;
        co_return;
    }
    // Maps are built one after another, and a failed one does not stop the loop, so the board can
    // list the problems of the whole level at once.
    for (int i = 0; i < currentLevelDataConfig.TotalSublevel(); ++i) co_await ICreateNewMap(i);
    if (!problems_.empty()) {
        // A level with a broken map is not played: the problems stay on screen instead.
        ShowProblems();
        initFinished_ = true;
        co_return;
    }
    // Sets currentMapData, which the unlock check below needs. The camera move it starts is not
    // waited for.
    SetNextMapData(Users().SubLevel(), nullptr);
    if (currentMapData) CheckUnlockSkill(*currentMapData);
    CreateMapCatDance();
    if (auto* ui = GameUI.Get()) ui->Init();
    if (GameObject* g = MySkillManager.Get())
        if (auto* bar = g->GetComponent<SkillManager>()) bar->Init();
    if (GameObject* g = InputManager.Get())
        if (auto* taps = g->GetComponent<MyInputManager>()) taps->Init();
    inputInited_ = true;
    nextIsSubMap = false;
    SetCurState(GameState::Playing);
    GameplayHost::Current().HideMREC(true);
    initFinished_ = true;
}

// Returns nullopt after noting the problem, so the caller need not report it again.
std::optional<std::string> GamePlayManager::DiagramText(const MapDataConfig& mapData) {
    if (diagramFile_) {
        auto text = Resources::ReadFile(*diagramFile_);
        if (!text) Problem(Str("The diagram file \"", diagramFile_->string(), "\" cannot be read"));
        return text;
    }
    const std::string path = LevelConfig::DiagramPath(mapData);
    auto text = Resources::ReadText(path, LevelConfig::DiagramExtension);
    if (!text) Problem(Str("The diagram \"", path, "\" of sub-level map \"", mapData.MapName, "\" is not packaged"));
    return text;
}

// Builds one sub-level's map under the driver and adds its referee to listLevel. Failures are
// noted as problems and end the routine early; the caller finds them in problems_ afterwards.
Routine GamePlayManager::ICreateNewMap(int sublevel) {
    const MapDataConfig* found = currentLevelDataConfig.GetSubLevel(sublevel);
    if (!found) {
        Problem(Str("Level ", currentLevelDataConfig.Level, " has no sub-level ", sublevel));
        co_return;
    }
    // A copy of its own, shared with the referee, so it does not depend on the driver's level data
    // staying put.
    auto mapData = std::make_shared<const MapDataConfig>(*found);
    std::optional<std::string> text = DiagramText(*mapData);
    // Each map built sets the clock to its own timer. After Init's loop the last sub-level's value
    // stands, and rebuilding a sub-level starts the clock again.
    TotalTime = GameTime = mapData->Timer;

    GameObject* map = TemplateLibrary::Current().Instantiate(MapTemplate, &transform());
    if (!map) {
        Problem(Str("The map template \"", MapTemplate, "\" cannot be built"));
        co_return;
    }
    newMap = map;
    auto* referee = map->GetComponent<LevelManager>();
    auto* builder = map->GetComponent<PuzzleController>();
    if (!referee || !builder) {
        Problem(Str("The map template \"", MapTemplate, "\" lacks its LevelManager or PuzzleController"));
        Destroy(map);
        co_return;
    }
    // A new map starts disabled; SetNextMapData enables the one to be played.
    referee->DisableMap(false);
    referee->Setup(mapData, sublevel);
    // The callback holds a handle, not the bare pointer, so a referee that asks after the driver
    // is gone gets false.
    Handle<GamePlayManager> self(this);
    referee->OfferLastChance = [self](const LastChancePopupData& data) {
        GamePlayManager* driver = self.Get();
        return driver && driver->OfferLastChance(data);
    };
    listLevel.emplace_back(referee);
    referee->SetMapPosition();
    if (!text) co_return;

    // The builder can be destroyed while SetupMap runs over several frames, so it is looked up
    // again before its error is read.
    Handle<PuzzleController> built(builder);
    co_await builder->SetupMap(&map->transform(), std::move(*text), mapData->Map, nullptr);
    if (PuzzleController* pc = built.Get(); pc && !pc->buildError().empty())
        Problem(Str("Sub-level map \"", mapData->MapName, "\" does not build: ", pc->buildError()));
}

// Logs the text and keeps it. A non-empty list is also the sign to Init and IReloadSubLevel that
// the build failed.
void GamePlayManager::Problem(std::string text) {
    Log::Error(text);
    problems_.push_back(std::move(text));
}

void GamePlayManager::ShowProblems() {
    if (auto* board = ProblemBoard.Get()) board->Show(problems_);
}

// ---- Switching sub-levels ------------------------------------------------------------------

void GamePlayManager::SetNextMapData(int currentSublevel, std::function<void()> callBackAction) {
    // The map being left is disabled before the next one is enabled.
    if (LevelManager* previous = previousLevelControl.Get()) previous->DisableMap(true);
    // The whole list is scanned; with unique indices that is one referee.
    for (auto& handle : std::vector<Handle<LevelManager>>(listLevel)) {
        LevelManager* referee = handle.Get();
        if (!referee || referee->subLevel != currentSublevel) continue;
        currenLevelControl = referee;
        // The driver shares the referee's own settings, so IProcess and CheckUnlockSkill see the
        // sub-level now in play.
        currentMapData = referee->mapDataConfig;
        referee->EnableMap();
        referee->Init();
        previousLevelControl = referee;
    }
    StartCoroutine(DelayCameraSetNextMapData(std::move(callBackAction)));
}

Routine GamePlayManager::DelayCameraSetNextMapData(std::function<void()> callBackAction) {
    // The referee is read after this wait, so a map replaced or destroyed meanwhile is not used as
    // the target.
    co_await Seconds{1.5f};
    LevelManager* referee = currenLevelControl.Get();
    if (!referee) {
        // The callback runs even with no map to go to, since callers rely on it to resume play or
        // hide the loading screen.
        if (callBackAction) callBackAction();
        co_return;
    }
    Vec3 target = referee->transform().position();
    if (CameraMover* mover = CameraMover::Find()) {
        mover->MoveCameraToPosition(target, std::move(callBackAction));
        co_return;
    }
    // No camera controller in the scene: jump there, so the level still plays.
    if (Camera* cam = GPCamera.Get()) cam->transform().SetPosition(target);
    if (callBackAction) callBackAction();
}

// ---- The clock ------------------------------------------------------------------------------

bool GamePlayManager::InputBeganThisFrame() const {
    Input* input = Input::Current();
    if (!input) return false;
    if (input->PointerPressed()) return true;
    static constexpr KeyCode keys[] = {KeyCode::Space, KeyCode::Return, KeyCode::Escape, KeyCode::Tab,
                                       KeyCode::Backspace, KeyCode::Left, KeyCode::Right, KeyCode::Up,
                                       KeyCode::Down, KeyCode::AcBack};
    for (KeyCode key : keys)
        if (input->GetKeyDown(key)) return true;
    return !input->TextTyped().empty();
}

void GamePlayManager::Update() {
    // The clock and the idle count both stand still in every other state.
    if (curState != GameState::Playing) return;
    const float dt = Time::deltaTime();
    GameTime -= dt;
    UIGamePlay* ui = GameUI.Get();
    if (ui) ui->UpdateTimer(GameTime);
    // Grows by frame time and goes back to 0 on input or after a tick sound, so with no input the
    // sound repeats about every IdleTickSeconds while enough time is left.
    noActionTime += dt;
    if (InputBeganThisFrame()) {
        noActionTime = 0;
    } else if (noActionTime >= IdleTickSeconds && GameTime > IdleTickMinimumLeft) {
        if (auto* audio = AudioController::Instance()) audio->PlaySFX("tick_clock", 1, false, 0);
        noActionTime = 0;
        Log::Info("noAction");
    }
    // Runs on each playing frame once the limit is reached; SetAddMoreTime resets the animation.
    if (GameTime <= WarningSeconds && ui) ui->SetAnimTimerEnd();
    if (GameTime <= 0) {
        ShowGUI(GUIName::GUI_OutOfTimePopupHandler, {});
        GameplayHost::Current().Time_out(Users().CurrentLevel(), Users().SubLevel());
        // Leaving Playing makes the next Update return early, so the popup and the host's notice
        // come once per time-out.
        SetCurState(GameState::Pausing);
    }
}

void GamePlayManager::SetPauseGame() { SetCurState(GameState::Pausing); }

void GamePlayManager::SetResumeGame() { SetCurState(GameState::Playing); }

void GamePlayManager::SetAddMoreTime(float timeAdd) {
    // The last frame usually takes the clock a little below zero. That overshoot is dropped: at
    // -0.02, adding 30 gives 30, while at 5 it gives 35.
    GameTime = GameTime < 0 ? timeAdd : GameTime + timeAdd;
    if (auto* ui = GameUI.Get()) {
        ui->UpdateTimer(GameTime);
        ui->ResetAnimTimer();
    }
    SetCurState(GameState::Playing);
}

// ---- The verdict ----------------------------------------------------------------------------

void GamePlayManager::Process(bool _isWin) {
    // Set before the routine starts, so the clock stops at once and cannot run out during the
    // story or the finale.
    SetCurState(GameState::End);
    StartCoroutine(IProcess(_isWin));
}

Routine GamePlayManager::IProcess(bool _isWin) {
    // The wrong-rope message offers its own restart.
    if (IsGUIShowed(GUIName::GUI_WrongHintMassageHandler)) co_return;
    if (IsGUIShowed(GUIName::GUI_TutorialMapHandler)) HideGUI(GUIName::GUI_TutorialMapHandler);

    // Asked before the record moves on, because the chapter is looked up by the current level and
    // sub-level.
    const bool isShowStorycreen = IsShowStory();
    // Shared with the screens' callbacks, which may run after this routine has stopped.
    auto pause = std::make_shared<bool>(false);
    // Without map data the level counts as finished, so the result screen follows instead of a
    // search for a next map.
    isEndLevel = currentMapData ? currentMapData->IsEnd : true;
    UserDataService& users = Users();

    if (_isWin) {
        GameplayHost::Current().LevelWin();
        if (isShowStorycreen) {
            *pause = true;
            StoryScreenData data;
            data.ContinueAction = [pause] { *pause = false; };
            ShowGUI(GUIName::GUI_StoryScreenHandler, {data});
        }
        while (*pause) co_await NextFrame{};

        // More sub-levels remain: the record steps on, and play resumes from the camera callback.
        // The routine ends here, so no result screen is shown.
        if (!isEndLevel) {
            users.isShowHint = false;
            users.SetNextSubLevel();
            GameplayHost::Current().LevelStart();
            Handle<GamePlayManager> self(this);
            SetNextMapData(users.SubLevel(), [self] {
                GamePlayManager* driver = self.Get();
                if (!driver) return;
                driver->NexSublevelEvent.Invoke(driver);
                driver->curState = GameState::Playing;  // directly: no log line, no event
            });
            users.isShowHint = false;
            users.Save(true);
            co_return;
        }

        // Set before asking: a finale with nothing to wait for may call back at once.
        *pause = true;
        // With no finale, or one that declines, the pause is lifted at once and the routine goes
        // on to the result.
        CatShapeManager* finale = catShapeManager.Get();
        if (finale && finale->TryShowCatShape([pause] { *pause = false; })) {
            if (auto* ui = GameUI.Get()) ui->HideUI();
        } else {
            *pause = false;
        }
        while (*pause) co_await NextFrame{};

        // Needs the level just won, so it comes before SetNextLevel changes the record.
        GameplayHost::Current().SetLastLevelSelecetd(users.CurrentLevel());
        users.SetNextLevel();
        co_await Seconds{1.0f};
        nextIsSubMap = false;
    } else {
        GameplayHost::Current().LevelFailed();
    }

    // A story chapter on the last sub-level has had its continue by now: the result screen still
    // follows, or the player would be left in a finished level with nothing to press.
    StartCoroutine(ShowResultScreen(_isWin));
    users.isShowHint = false;
    // Saved while ShowResultScreen is still in its 2.5 second wait, so leaving the game before the
    // screen appears does not lose the new level.
    users.Save(true);
}

Routine GamePlayManager::ShowResultScreen(bool isWin) {
    co_await Seconds{2.5f};
    // Next and retry both just reload the scene. The record decides what is played: a win has
    // already moved it on, a loss has not.
    ResultScreenData data;
    data.IsWin = isWin;
    // Not through the driver: the reload destroys it.
    data.NextEvent = [] { GameplayHost::Current().PlayGame(); };
    data.RetryEvent = [] { GameplayHost::Current().PlayGame(); };
    ShowGUI(GUIName::GUI_ResultScreenHandler, {data});
}

void GamePlayManager::PlayGame() { GameplayHost::Current().PlayGame(); }

void GamePlayManager::ReloadGameplay() { GameplayHost::Current().PlayGame(); }

// True when a story chapter is listed for exactly this level and sub-level; both numbers must
// match.
bool GamePlayManager::IsShowStory() const {
    auto* configs = GameConfigManager::Instance();
    UserDataService& users = Users();
    const auto& chapters = configs->StoryConfig.ListStoryChapter;
    return std::any_of(chapters.begin(), chapters.end(), [&](const StoryChapter& c) {
        return c.Level == users.CurrentLevel() && c.SubLevel == users.SubLevel();
    });
}

// ---- Boosters -------------------------------------------------------------------------------

void GamePlayManager::CheckUnlockSkill(const MapDataConfig& levelData) {
    UserDataService& users = Users();
    // Member pointers let one loop handle the three boosters: how to ask, how to unlock, and how
    // many the level grants.
    struct Entry {
        Skill skill;
        bool (UserDataService::*unlocked)();
        void (UserDataService::*unlock)(bool);
        int count;
    };
    const Entry entries[] = {
        {Skill::CAGE, &UserDataService::IsSkill_CAGE_Unlocked, &UserDataService::SetIsSkill_CAGE_Unlocked,
         levelData.UnlockCAGE},
        {Skill::BOB, &UserDataService::IsSkill_BOB_Unlocked, &UserDataService::SetIsSkill_BOB_Unlocked,
         levelData.UnlockBOB},
        {Skill::HINT, &UserDataService::IsSkill_HINT_Unlocked, &UserDataService::SetIsSkill_HINT_Unlocked,
         levelData.UnlockHINT},
    };
    // A debug host unlocks every booster still locked and gives one of each. The loop further down
    // then finds them unlocked and adds nothing more.
    if (GameplayHost::Current().IsDebug()) {
        for (const Entry& e : entries)
            if (!(users.*e.unlocked)()) {
                (users.*e.unlock)(true);
                users.AddSkill(e.skill, 1);
            }
        users.Save(true);
    }
    // A count of 0 means this level unlocks nothing. With UnlockBOB at 3, the first visit unlocks
    // it and adds 3; a replay finds it unlocked and adds none.
    bool granted = false;
    for (const Entry& e : entries)
        if (e.count > 0 && !(users.*e.unlocked)()) {
            (users.*e.unlock)(true);
            users.AddSkill(e.skill, e.count);
            granted = true;
        }
    if (granted) users.Save(true);
}

// ---- Rebuilding the current sub-level ---------------------------------------------------------

void GamePlayManager::ReloadSublevel() { StartCoroutine(IReloadSubLevel()); }

// Replaces the current sub-level's map with a newly built one behind the loading screen. The other
// maps stay as they are.
Routine GamePlayManager::IReloadSubLevel() {
    ShowGUI(GUIName::GUI_LoadingHandler, {});
    Handle<GameObject> tutorial;
    if (auto* gui = GUIManager::Instance())
        if (auto* screen = gui->GetGUI<GUIBase>(GUIName::GUI_TutorialMapHandler)) tutorial = &screen->gameObject();
    if (GameObject* t = tutorial.Get()) t->SetActive(false);

    if (LevelManager* current = currenLevelControl.Get()) {
        // Taken off the list first, so SetNextMapData, which searches by sub-level number, finds
        // the rebuilt map and not the old one.
        std::erase_if(listLevel, [current](const Handle<LevelManager>& h) { return h.Get() == current; });
        Destroy(&current->gameObject());
    }
    // The old referee is being destroyed, so SetNextMapData must not try to disable it.
    previousLevelControl.Reset();
    // Leftover problems would make the check after the rebuild fail a good map.
    problems_.clear();
    if (auto* board = ProblemBoard.Get()) board->Clear();

    const int sublevel = Users().SubLevel();
    co_await ICreateNewMap(sublevel);
    if (!problems_.empty()) {
        HideGUI(GUIName::GUI_LoadingHandler);
        ShowProblems();
        co_return;
    }
    // Together with the 1.5 seconds in the camera routine, the loading screen stays up for at
    // least 2.5 seconds.
    co_await Seconds{1.0f};
    Handle<GamePlayManager> self(this);
    SetNextMapData(sublevel, [self, tutorial] {
        GamePlayManager* driver = self.Get();
        if (!driver) return;
        driver->HideGUI(GUIName::GUI_LoadingHandler);
        Log::Info("Show_tutorial_hint");
        driver->ShowGUI(GUIName::GUI_TutorialMapHandler, {});
        if (GameObject* t = tutorial.Get()) t->SetActive(true);
        driver->SetCurState(GameState::Playing);
    });
}

// ---- The finale -----------------------------------------------------------------------------

void GamePlayManager::CreateMapCatDance() {
    if (listLevel.empty()) return;
    LevelManager* last = listLevel.back().Get();
    PuzzleController* builder = last ? last->GetComponent<PuzzleController>() : nullptr;
    if (!builder) return;
    GameObject* dance = TemplateLibrary::Current().Instantiate(CatDanceTemplate, &transform());
    if (!dance) return;
    auto* shapes = dance->GetComponent<CatShapeManager>();
    if (!shapes) return;
    catShapeManager = shapes;
    ShapeType shape = last->mapDataConfig ? last->mapDataConfig->ShapeType : ShapeType::None;
    shapes->Init(builder->mapId, last, shape);
    // Placed by the number of maps: with three in the list, x is 3 × MapSpacing.
    shapes->SetMapPosition({static_cast<float>(listLevel.size()) * MapSpacing, 0, 0});
}

// ---- What the puzzle rules ask ---------------------------------------------------------------

CameraBoundRect GamePlayManager::CameraBound() const {
    const Camera* cam = GPCamera.Get();
    if (!cam) cam = Camera::main();
    // The last two values are half sizes, so with no camera at all the answer is a 9 × 16 view
    // around the origin.
    if (!cam) return {0, 0, 4.5f, 8.0f};
    Vec3 p = cam->transform().position();
    return {p.x, p.y, cam->HalfWidth(), cam->HalfHeight()};
}

// A screen with no handler, or one that refuses to show, leaves a warning in the log and play goes
// on.
void GamePlayManager::ShowGUI(int screen, std::vector<std::any> parameter) {
    if (auto* gui = GUIManager::Instance(); gui && gui->Handler(screen) && gui->ShowGUI(screen, parameter)) return;
    Log::Warning(Str("Screen ", screen, " has no handler; nothing shown"));
}

bool GamePlayManager::OfferLastChance(const LastChancePopupData& data) {
    auto* gui = GUIManager::Instance();
    if (curState != GameState::Playing || !gui) return false;
    // An open screen blocks the offer, one still on its way in included. The tutorial is let
    // through, as it may be up during play.
    for (int screen = 0; screen < GUIName::Count; ++screen) {
        GUIHandlerBase* h = gui->Handler(screen);
        if (!h || screen == GUIName::GUI_TutorialMapHandler) continue;
        if (h->status == GUIStatus::Showing || h->status == GUIStatus::Showed) return false;
    }
    // True only when the popup was really shown, so the referee that asked can tell an offer from
    // a refusal.
    return gui->Handler(GUIName::GUI_LastChancePopupHandler) &&
           gui->ShowGUI(GUIName::GUI_LastChancePopupHandler, {data});
}

bool GamePlayManager::IsGUIShowed(int screen) const {
    if (auto* gui = GUIManager::Instance(); gui && gui->Handler(screen)) return gui->IsShowed(screen);
    return false;
}

void GamePlayManager::HideGUI(int screen) {
    if (auto* gui = GUIManager::Instance(); gui && gui->Handler(screen)) gui->HideGUI(screen);
}

// Returns false when the map has no MapController among its objects, in which case nothing is
// changed.
bool GamePlayManager::SetMapState(GameObject& map) {
    auto* ambience = map.GetComponentInChildren<MapController>();
    if (!ambience) return false;
    ambience->SetMapState();
    return true;
}

}  // namespace wf
