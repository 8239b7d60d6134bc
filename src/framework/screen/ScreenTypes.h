#pragma once
// Registers the screen manager's components with the template registry. Call once at start-up.
// A screen's own handler registers as itself and inherits the fields of "GUIHandlerBase".

namespace wf {

void RegisterScreenTypes();

}  // namespace wf
