#pragma once
// For threads that do the game's housekeeping beside the frames (the analytics delivery, say):
// names the calling thread, as tools (top -H, a debugger) show it, and moves it to the idle
// scheduling class, so it runs on whatever CPU time the frames leave and never preempts them.
// It still runs whenever a core has nothing else to do.

namespace wf {

// name: at most 15 characters (a longer one is cut).
void BecomeBackgroundThread(const char* name);

}  // namespace wf
