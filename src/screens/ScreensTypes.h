#pragma once
// Registers the game's screens, their handlers and the level map's rows with the template reader.
// Call once at start-up, after the screen manager's own types.

namespace wf {
void RegisterScreensTypes();
}
