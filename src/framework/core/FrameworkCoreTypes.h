#pragma once
// Registers the framework's shared components with the template registry. Call once at start-up.

namespace wf {

void RegisterFrameworkCoreTypes();

}  // namespace wf
