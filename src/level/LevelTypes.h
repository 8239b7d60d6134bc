#pragma once
// Registers the level builder's component types with the template registry.

namespace wf {

void RegisterLevelTypes();

}  // namespace wf
