#pragma once
// Registers the start-up service and the trace with the template registry (and, before them,
// the screen manager's types). Call once at start-up.

namespace wf {

void RegisterAppTypes();

}  // namespace wf
