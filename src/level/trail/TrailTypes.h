#pragma once
// Registers the swipe trail's component types with the template registry.

namespace wf {

void RegisterTrailTypes();

}  // namespace wf
