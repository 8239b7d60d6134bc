#pragma once
// A headless engine with the game's types, a fresh player record, the packaged tables and a screen
// manager that knows the screens a test adds by name.

#include <gtest/gtest.h>

#include <string>

#include "../framework/storage/StorageTestFixture.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "framework/screen/ScreenTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "level/LevelTypes.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/PuzzleTypes.h"
#include "screens/ScreensTypes.h"

namespace wf::test {

class ScreensTest : public StorageTest {
  protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        StorageTest::SetUp();
        RegisterEngineTypes();
        RegisterFrameworkAudioTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        RegisterGameplayTypes();
        RegisterDriverTypes();
        RegisterScreenTypes();
        RegisterScreensTypes();
        users = UserDataService::Instance();
        users->StartCoroutine(users->Init());
        engine->RunFrames(1);
        configs = GameConfigManager::Instance();
        configs->LoadPackagedTables();
        GameObject* go = GameObject::Create("GUIManager");
        manager = go->AddComponent<GUIManager>();
        manager->listHandler.resize(GUIName::Count);
    }
    // Puts the screen's handler (type handlerType, template Prefabs/Screens/name) at number index.
    GUIHandlerBase* AddScreen(int index, const std::string& handlerType, const std::string& name) {
        GameObject* h = GameObject::Create("GUI_" + handlerType, &manager->gameObject().transform());
        auto* handler = static_cast<GUIHandlerBase*>(h->Attach(TypeRegistry::Global().Find(handlerType)->create(), true));
        handler->guiPrefabObj = TemplateRef("Prefabs/Screens/" + name);
        handler->guiName = name;
        manager->listHandler[static_cast<size_t>(index)].Reset(handler);
        return handler;
    }
    // A catalogue of count one-sub-level levels; hardAt marks one level's sub-level hard.
    void UseLevels(int count, int hardAt = 0) {
        configs->LevelConfig.LevelDatasConfigs.clear();
        for (int l = 1; l <= count; ++l) {
            LevelDatasConfig level;
            level.Level = l;
            MapDataConfig map;
            map.MapName = "Level1s0";
            map.IsHard = l == hardAt;
            map.IsEnd = true;
            level.LevelDataConfigs.push_back(map);
            configs->LevelConfig.LevelDatasConfigs.push_back(level);
        }
    }

    UserDataService* users = nullptr;
    GameConfigManager* configs = nullptr;
    GUIManager* manager = nullptr;
};

}  // namespace wf::test
