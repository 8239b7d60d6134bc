#pragma once
// A headless engine with the game's types, a fresh player record, the packaged tables and a screen
// manager that knows the screens a test adds by name.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "framework/screen/ScreenTypes.h"
#include "level/config/GameConfigManager.h"
#include "screens/ScreensTypes.h"
#include "../support/GameTest.h"

namespace wf::test {

class ScreensTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterFrameworkAudioTypes();
        RegisterScreenTypes();
        RegisterScreensTypes();
        LoadPlayerRecord();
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

    GUIManager* manager = nullptr;
};

}  // namespace wf::test
