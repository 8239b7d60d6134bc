// An object template: any JSON tree is built into objects (or refused with its error lines), the
// objects live a few frames, then are destroyed, as a scene load and unload would do.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzQuiet.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "gameplay/GameplayTypes.h"
#include "level/LevelTypes.h"
#include "puzzle/PuzzleTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    wf::RegisterEngineTypes();
    wf::RegisterPuzzleTypes();
    wf::RegisterLevelTypes();
    wf::RegisterGameplayTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
    if (tree.is_discarded()) return 0;
    wf::Engine engine;
    if (wf::GameObject* root = wf::TemplateLibrary::Current().InstantiateTree(tree, "Prefabs/Fuzz")) {
        engine.RunFrames(3);
        wf::Destroy(root);
        engine.RunFrames(1);
    }
    return 0;
}
