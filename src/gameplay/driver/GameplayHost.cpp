/*
 * Holds the registered host in one file-wide pointer that Current() reads on each call, with
 * default method bodies that log or do nothing.
 */
#include "gameplay/driver/GameplayHost.h"

#include "engine/core/Log.h"

namespace wf {
namespace {
// Not owned: a host must be cleared before it dies, or Current() would dereference a dangling
// pointer.
GameplayHost* registered = nullptr;
}  // namespace

GameplayHost& GameplayHost::Current() {
    if (registered) return *registered;
    static GameplayHost base;
    return base;
}

void GameplayHost::Set(GameplayHost* host) { registered = host; }

void GameplayHost::Clear(GameplayHost* host) {
    // The comparison keeps an old host's late destructor from unregistering its replacement.
    if (registered == host) registered = nullptr;
}

void GameplayHost::PlayGame() { Log::Warning("PlayGame: no start-up service to reload the gameplay scene"); }

void GameplayHost::Home() { Log::Warning("Home: no start-up service to load the level map"); }

void GameplayHost::Report(const std::string& what) { Log::Info("FireEvent " + what); }

void GameplayHost::LevelStart() { Report("LevelStart"); }
void GameplayHost::LevelWin() { Report("LevelWin"); }
void GameplayHost::LevelFailed() { Report("LevelFailed"); }
void GameplayHost::Time_out(int level, int sublevel) {
    // Level 12, sub-level 1 logs "FireEvent time_out_level_12_1".
    Report(Str("time_out_level_", level, "_", sublevel));
}
void GameplayHost::HideMREC(bool /*showCollapAds*/) {}

}  // namespace wf
