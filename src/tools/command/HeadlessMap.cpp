/*
 * Builds one map from a diagram in an engine without a display. The constructor makes the engine
 * and registers the object types; Build then instantiates the map template, gives its
 * PuzzleController the diagram text and runs the builder. The build watcher is shared by the whole
 * process, while the engine and map belong to one HeadlessMap.
 */
#include "tools/command/HeadlessMap.h"

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "level/LevelTypes.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/PuzzleTypes.h"

namespace wf {
namespace {
// A function-local static is made on first use, so a watcher can be set before any map exists.
HeadlessMap::BuildWatcher& Watcher() {
    static HeadlessMap::BuildWatcher watcher;
    return watcher;
}
}  // namespace

void HeadlessMap::SetBuildWatcher(BuildWatcher watcher) {
    Watcher() = std::move(watcher);
}

HeadlessMap::HeadlessMap(uint64_t seed) {
    EngineOptions options;
    options.headless = true;
    options.seed = seed;
    engine_ = std::make_unique<Engine>(options);
    // The registry lives for the process: one registration serves every map built after it.
    static const bool registered = (RegisterEngineTypes(), RegisterPuzzleTypes(), RegisterLevelTypes(), true);
    (void)registered;
}

HeadlessMap::~HeadlessMap() = default;

// On failure error_ holds the reason. map_ and controller_ may already point to a half-built map
// by then, so the return value must be checked before they are used.
bool HeadlessMap::Build(const std::filesystem::path& diagram, bool activate) {
    auto text = Resources::ReadFile(diagram);
    if (!text) {
        error_ = Str(diagram.string(), ": cannot be read");
        return false;
    }
    map_ = TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    controller_ = map_ ? map_->GetComponent<PuzzleController>() : nullptr;
    if (!controller_) {
        error_ = "the map template \"Prefabs/Maps/map demo\" could not be made";
        return false;
    }
    // The map stays inactive until the builder has finished, so its objects are not switched on
    // half built. A failed build leaves it inactive.
    map_->SetActive(false);
    controller_->mapTextAsset = *text;
    controller_->mapId = diagram.stem().string();
    if (!controller_->Build(&map_->transform())) {
        error_ = Str(diagram.string(), ": ", controller_->buildError());
        return false;
    }
    if (activate) map_->SetActive(true);
    // Runs after activation, and only for a build that succeeded.
    if (Watcher()) Watcher()(*this);
    return true;
}

}  // namespace wf
