#pragma once
// The GamePlay scene with a level of our own making: every sub-level is the packaged one-cat
// diagram, with the timers the test asks for. The player's data lives in a temporary folder.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/driver/GamePlayManager.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/referee/LevelManager.h"
#include "ScreenRecorder.h"
#include "../../support/GameTest.h"

namespace wf::test {

class DriverTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadPlayerRecord();
        Screens();
    }

    // Level 1 of the catalogue, one sub-level per timer; the last one ends the level.
    void UseLevel(const std::vector<float>& timers, const std::string& mapName = "Level1s0") {
        LevelDatasConfig level;
        level.Level = 1;
        for (size_t i = 0; i < timers.size(); ++i) {
            MapDataConfig map;
            map.MapName = mapName;
            map.Map = "map1";
            map.Timer = timers[i];
            map.IsEnd = i + 1 == timers.size();
            level.LevelDataConfigs.push_back(map);
        }
        configs->LevelConfig.LevelDatasConfigs = {level};
        configs->StoryConfig = {};
        users->SetCurrentLevel(1);
        users->SetCurrentLevelFake(0);
    }

    // Loads the scene, runs Init to its end; the driver, or nullptr.
    GamePlayManager* StartLevel(std::function<void(GamePlayManager&)> beforeInit = nullptr) {
        EXPECT_TRUE(TemplateLibrary::Current().InstantiateScene("Scenes/GamePlay"));
        driver = GamePlayManager::Instance();
        if (!driver) return nullptr;
        if (beforeInit) beforeInit(*driver);
        driver->StartCoroutine(driver->Init());
        RunUntil([&] { return driver->InitFinished(); }, 10);
        return driver;
    }

    // Runs frames until done() holds; false when maxSeconds of game time passed first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / engine->options().frameTime) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->RunFrames(1);
        }
        return done();
    }
    ScreenRecorder& Screens() {
        if (!screens_) screens_ = std::make_unique<ScreenRecorder>();
        return *screens_;
    }
    float CameraX() const { return driver->GPCamera->transform().position().x; }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }

    GamePlayManager* driver = nullptr;

private:
    std::unique_ptr<ScreenRecorder> screens_;
};

}  // namespace wf::test
