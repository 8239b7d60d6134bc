#pragma once
// Registers every component type of the engine with the template registry. Call once at start-up.

namespace wf {

void RegisterEngineTypes();

// One per module, each defined in its folder.
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterUiTypes();
void RegisterAudioTypes();

}  // namespace wf
