#pragma once
// Registers the screen-fitting helpers with the template registry. Call once at start-up.

namespace wf {

void RegisterFrameworkUiTypes();

}  // namespace wf
