#pragma once
// Deployment settings of the advert, analytics and remote-configuration services. Read once from
// the environment (WHISKERFALL_REMOTE_CONFIG_URL, WHISKERFALL_ANALYTICS_COLLECTOR_URL,
// WHISKERFALL_HOUSE_AD_FILL, WHISKERFALL_HOUSE_AD_LOAD_SECONDS, WHISKERFALL_HOUSE_AD_SECONDS), else
// from the same names without the prefix in the JSON settings file (WHISKERFALL_SETTINGS_FILE, else
// settings.json in the data folder). Blank addresses mean no connection. Main thread only.

#include <string>

namespace wf {

// How the house advert provider behaves, so that a tester sees every outcome in the real game.
enum class HouseAdFill {
    Fill,     // loads after HouseAdLoadSeconds and plays
    NoFill,   // every load fails (the retries show in the log)
    Slow,     // loads, but only after HouseAdLoadSeconds (default 8 s: past the 5 s wait)
    Offline,  // reports no connection
};

class ServicesSettings {
  public:
    // Where the remote configuration is fetched (a JSON object); blank: never fetched.
    static const std::string& REMOTE_CONFIG_URL();
    // Where analytics events are posted in batches; blank: they stay in the local log only.
    static const std::string& ANALYTICS_COLLECTOR_URL();
    static HouseAdFill HOUSE_AD_FILL();
    // Seconds a house advert load takes (Fill 0.5, Slow 8 unless set).
    static float HOUSE_AD_LOAD_SECONDS();
    // Length of the house advert, 5 to 15 s (default 8).
    static float HOUSE_AD_SECONDS();

    // Tests and tools: override a setting for this process.
    static void SetRemoteConfigUrl(std::string url);
    static void SetAnalyticsCollectorUrl(std::string url);
    static void SetHouseAdFill(HouseAdFill fill);
    static void SetHouseAdLoadSeconds(float seconds);  // below 0: the fill's default
    static void SetHouseAdSeconds(float seconds);
    // Forgets overrides and reads the environment and the file again.
    static void Reload();
};

}  // namespace wf
