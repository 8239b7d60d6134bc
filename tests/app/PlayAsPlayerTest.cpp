#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <unistd.h>

#include "../support/InWindow.h"
#include "app/AppTypes.h"
#include "app/GameService.h"
#include "app/SceneName.h"
#include "engine/EngineTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/screen/GUIName.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "gameplay/driver/GamePlayManager.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/ScreenTypes.h"
#include "level/LevelTypes.h"
#include "level/builder/PuzzleController.h"
#include "player/UserDataService.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"
#include "screens/ScreensTypes.h"
#include "screens/result/ResultScreen.h"

namespace wf {
namespace {

// The game in a real window, played as a player does: the level starts, a finger swipes across a
// rope at the screen point where it is drawn, and the result screen comes with the verdict.
class PlayAsPlayer : public test::InWindow<test::EngineTest> {
protected:
    void SetUp() override {
        // A fresh player every run: progress from an earlier run would turn level 1 into a replay.
        std::filesystem::path data = std::filesystem::path(testing::TempDir()) / ("wf-play-as-player-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        Paths::SetDataDir(data);
        InWindow::SetUp();
        if (!window) return;
        RegisterEngineTypes();
        RegisterFrameworkAudioTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        RegisterGameplayTypes();
        RegisterDriverTypes();
        RegisterAppTypes();
        RegisterScreenTypes();
        RegisterScreensTypes();
        const char* dir = std::getenv("WF_SCREENSHOT_DIR");
        shots = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    }

    // Starts the game and, from the map, the level (none: where the player is) and runs until play
    // has begun.
    void Start(std::optional<int> level = std::nullopt) {
        GameService::StartLevel = level;
        GameService::Services = {};
        engine->scenes().LoadSceneAsync(SceneName::Initial);
        bool pressedPlay = level.has_value();
        for (int i = 0; i < 600; ++i) {
            engine->Step();
            GameService* service = GameService::Instance();
            if (!pressedPlay && service && service->IsStartupDone()) {
                service->PlayGame();  // the map's play button
                pressedPlay = true;
            }
            if (auto* driver = GamePlayManager::Instance(); driver && driver->CurState() == GameState::Playing) {
                GameService::StartLevel.reset();
                return;
            }
        }
        GameService::StartLevel.reset();
        FAIL() << "level " << level.value_or(0) << " never started";
    }
    // A swipe across the rope (by its diagram id) at its middle link, as the window sees it.
    void Swipe(const std::string& ropeId) {
        LevelManager* referee = GamePlayManager::Instance()->CurrentLEvelControl();
        ASSERT_NE(referee, nullptr);
        auto* pc = referee->GetComponent<PuzzleController>();
        RopeParent* rope = nullptr;
        for (auto& l : pc->ListLines)
            if (l.MxObj.Id == ropeId) rope = l.gameObject->GetComponent<RopeParent>();
        ASSERT_NE(rope, nullptr) << ropeId;
        const auto& links = rope->transform().children();
        Transform* middle = links[links.size() / 2];
        Camera* cam = Camera::main();
        Vec3 at = cam->WorldToScreenPoint(middle->position());
        Vec3 along = cam->WorldToScreenPoint(middle->position() + middle->up()) - at;
        Vec2 across = Vec2{-along.y, along.x}.Normalized() * 90.0f;  // perpendicular, in design pixels
        Vec2 p{at.x, at.y};
        engine->input().script().Restart();
        engine->input().script().SwipeAt(0.02f, p - across, p + across, 0.1f);
        RunSeconds(0.2f);
    }
    void Shot(const std::string& name) {
        std::string file = (shots / name).string();
        bool saved = false;
        Renderer::Current()->RequestScreenshot(file, 0, [&](bool ok) { saved = ok; });
        engine->Step();
        EXPECT_TRUE(saved) << file;
    }
    // The verdict the result screen was opened with, once it comes.
    std::optional<bool> ResultWithin(float seconds) {
        for (float t = 0; t < seconds; t += engine->options().frameTime) {
            engine->Step();
            if (GUIManagerBase* gui = GUIManager::Instance(); gui && gui->IsShowed(GUIName::GUI_ResultScreenHandler))
                if (auto* result = gui->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)) return result->IsWin();
        }
        return std::nullopt;
    }
    std::filesystem::path shots;
};

TEST_F(PlayAsPlayer, OneSwipeWinsTheFirstLevel) {
    Start();  // a new player starts at level 1
    Shot("wf_level1_before.png");
    Swipe("rope1");
    Shot("wf_level1_falling.png");
    auto won = ResultWithin(8);
    Shot("wf_level1_result.png");
    ASSERT_TRUE(won.has_value()) << "the result screen opens";
    EXPECT_TRUE(*won);

    // NEXT on the result screen goes on to level 2.
    GamePlayManager* finished = GamePlayManager::Instance();
    GUIManager::Instance()->GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)->OnClickNext();
    for (int i = 0; i < 600; ++i) {
        engine->Step();
        GamePlayManager* driver = GamePlayManager::Instance();
        if (driver && driver != finished && driver->CurState() == GameState::Playing) break;
    }
    UserDataService* users = UserDataService::Instance();
    EXPECT_EQ(users->CurrentLevelFake() > 0 ? users->CurrentLevelFake() : users->CurrentLevel(), 2)
        << "the next level is played";
    EXPECT_EQ(GamePlayManager::Instance()->CurState(), GameState::Playing);
}

TEST_F(PlayAsPlayer, TheWrongOrderDropsTheCatInThePond) {
    Start(3);
    Swipe("rope2");  // the straight rope first: the cat swings out over the pond on the tie
    RunSeconds(1.6f);
    Shot("wf_level3_before.png");
    Swipe("rope1");
    RunSeconds(0.4f);
    Shot("wf_level3_falling.png");
    auto won = ResultWithin(8);
    Shot("wf_level3_result.png");
    ASSERT_TRUE(won.has_value()) << "the result screen opens";
    EXPECT_FALSE(*won);
}

}  // namespace
}  // namespace wf
