/*
 * Binds string names to the map builder and map controller types and to their members in the
 * global registry, then calls the finale and trail registrations.
 */
#include "level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "level/builder/PuzzleController.h"
#include "level/finale/FinaleTypes.h"
#include "level/scenery/MapController.h"
#include "level/trail/TrailTypes.h"

namespace wf {

// Each string is the registered name and the pointer is the member it reaches, so renaming a C++
// member changes only the pointer.
void RegisterLevelTypes() {
    TypeRegistry::Global()
        .Register<PuzzleController>("PuzzleController")
        .Field("Prefab_hook", &PuzzleController::Prefab_hook)
        .Field("Prefab_Base", &PuzzleController::Prefab_Base)
        .Field("List_Map", &PuzzleController::List_Map)
        .Field("Prefab_Metronic_List", &PuzzleController::Prefab_Metronic_List)
        .Field("Prefab_Rope", &PuzzleController::Prefab_Rope);
    TypeRegistry::Global()
        .Register<MapController>("MapController")
        .Field("Mymap", &MapController::Mymap)
        .Field("Myweather", &MapController::Myweather)
        .Field("isOnMusic", &MapController::isOnMusic);
    RegisterFinaleTypes();
    RegisterTrailTypes();
}

}  // namespace wf
