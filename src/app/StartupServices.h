#pragma once
// The outside services start-up brings up, as the operations it calls on them. Each is optional:
// an empty one means the service is not in this build, and start-up goes on as if it had
// answered at once (no remote configuration, no connection, nothing to initialise).

#include <functional>

namespace wf {

struct StartupServices {
    // Remote configuration: start it, whether it reports itself initialised, whether its fetch
    // is complete, whether the device has a connection, and parsing what it holds into the game's
    // record (fetched, stored or packaged values).
    std::function<void()> InitRemoteConfig;
    std::function<bool()> IsRemoteConfigInitialised;
    std::function<bool()> IsRemoteFetchComplete;
    std::function<bool()> IsInternetReachable;
    std::function<void()> ParseRemoteConfig;
    // Once the player record is loaded (the analytics switch lives there).
    std::function<void()> AfterPlayerRecord;
    // Attribution, adverts and tracking consent, started with the remote configuration's keys.
    std::function<void()> InitAttribution;
    std::function<void()> InitAdverts;
    std::function<void()> InitTrackingConsent;
    std::function<void()> ShowBannerAds;
    // Analytics moments of the scene flow.
    std::function<void()> LoadingCompleted;
    std::function<void()> PlayGame;
    std::function<void()> LevelStart;

    // The game's own services (remote configuration, analytics, attribution, adverts).
    static StartupServices Game();
};

}  // namespace wf
