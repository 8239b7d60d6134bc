#pragma once
// A headless engine that reads the packaged assets and knows the game's component types, with the
// player's data in a temporary folder; the common ground of the start-up, driver and screen tests.

#include <gtest/gtest.h>

#include "../framework/storage/StorageTestFixture.h"
#include "engine/EngineTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "level/LevelTypes.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/PuzzleTypes.h"

namespace wf::test {

class GameTest : public StorageTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    // The types every scene and level template of the game names; a fixture adds the ones of its
    // own layer (audio, screens, start-up) after this.
    void SetUp() override {
        StorageTest::SetUp();
        RegisterEngineTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        RegisterGameplayTypes();
        RegisterDriverTypes();
    }
    // Loads the player record from the data folder as start-up does (one frame) and points users
    // and configs at the record and the game's tables.
    void LoadPlayerRecord() {
        users = UserDataService::Instance();
        users->StartCoroutine(users->Init());
        engine->RunFrames(1);
        configs = GameConfigManager::Instance();
    }

    UserDataService* users = nullptr;
    GameConfigManager* configs = nullptr;
};

}  // namespace wf::test
