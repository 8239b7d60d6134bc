// A downloaded sheet as the configuration holder applies it: the same text offered as the level,
// story and tutorial sheet. Any body a server sends must leave usable tables, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/core/Engine.h"
#include "level/config/GameConfigManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Story and tutorial rows look their pictures and templates up in the assets.
    static wf::Engine engine;
    std::string_view csv(reinterpret_cast<const char*>(data), size);
    auto manager = std::make_unique<wf::GameConfigManager>();
    manager->ApplyLevelSheet(csv);
    manager->ApplyStorySheet(csv);
    manager->ApplyTutorialSheet(csv);
    // What the level map and the driver then ask of the catalogue.
    const wf::LevelConfig& levels = manager->LevelConfig;
    for (int level : {1, levels.MaxLevel(), levels.MaxLevel() + 1})
        if (const wf::LevelDatasConfig* config = levels.GetLevelConfig(level))
            for (const wf::MapDataConfig& map : config->LevelDataConfigs) (void)wf::LevelConfig::DiagramPath(map);
    return 0;
}
