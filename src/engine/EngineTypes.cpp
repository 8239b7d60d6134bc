/*
 * Runs the physics, render, UI and audio registrations in turn.
 */
#include "engine/EngineTypes.h"

namespace wf {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
}

}  // namespace wf
