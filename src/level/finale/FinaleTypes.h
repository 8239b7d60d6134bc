#pragma once
// Registers the finale's component types with the template registry.

namespace wf {

void RegisterFinaleTypes();

}  // namespace wf
