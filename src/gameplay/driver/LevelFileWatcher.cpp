#include "gameplay/driver/LevelFileWatcher.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gameplay/driver/GameplayHost.h"

namespace wf {

std::optional<std::filesystem::file_time_type> LevelFileWatcher::Stamp() const {
    std::error_code error;
    auto stamp = std::filesystem::last_write_time(File, error);
    if (error) return std::nullopt;
    return stamp;
}

void LevelFileWatcher::Start() { seen_ = Stamp(); }

void LevelFileWatcher::Update() {
    waited_ += Time::unscaledDeltaTime();
    if (waited_ < Interval) return;
    waited_ = 0;
    // A file being rewritten may vanish for a moment; wait for it to come back.
    auto stamp = Stamp();
    if (stamp && stamp != seen_) {
        seen_ = stamp;
        pending_ = true;
        Log::Info(Str("\"", File.string(), "\" changed; rebuilding the level"));
    }
    if (!pending_) return;
    GameplayHost& host = GameplayHost::Current();
    // A load already under way would drop the request: ask again once it is over.
    if (host.IsLoadingGamePlay()) return;
    pending_ = false;
    ++Rebuilds;
    host.PlayGame();
}

}  // namespace wf
