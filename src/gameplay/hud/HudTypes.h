#pragma once
// Registers the in-level interface's component types with the template registry.

namespace wf {

void RegisterHudTypes();

}  // namespace wf
