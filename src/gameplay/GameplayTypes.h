#pragma once
// Registers the gameplay component types with the template registry.

namespace wf {

void RegisterGameplayTypes();

}  // namespace wf
