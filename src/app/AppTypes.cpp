/*
 * Puts the screen manager's types, GameService and TraceWriter into the one global type registry,
 * keyed by string names.
 */
#include "app/AppTypes.h"

#include "app/GameService.h"
#include "app/trace/TraceWriter.h"
#include "engine/core/TypeRegistry.h"
#include "framework/screen/ScreenTypes.h"

namespace wf {

void RegisterAppTypes() {
    RegisterScreenTypes();
    auto& types = TypeRegistry::Global();
    // Only these two members get registered names; main assigns the static StartLevel and
    // DiagramFile directly.
    types.Register<GameService>("GameService")
        .Field("IsDebug", &GameService::IsDebug)
        .Field("IsDebugMode", &GameService::IsDebugMode);
    types.Register<TraceWriter>("TraceWriter");
}

}  // namespace wf
