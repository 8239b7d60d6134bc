#pragma once
// Puts the race's rules and the rating popup behind the result screen's race and rating moments.

namespace wf {

// Once at start-up; later calls set the same hooks again.
void InstallRaceHooks();

}  // namespace wf
