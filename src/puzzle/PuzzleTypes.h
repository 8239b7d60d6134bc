#pragma once
// Registers the puzzle's component types with the template registry. Call once at start-up.

namespace wf {

void RegisterPuzzleTypes();

}  // namespace wf
