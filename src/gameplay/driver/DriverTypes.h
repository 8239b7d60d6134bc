#pragma once
// Registers the gameplay driver's and the in-level interface's component types with the template
// registry. Call once at start-up, after the engine's types.

namespace wf {

void RegisterDriverTypes();

}  // namespace wf
