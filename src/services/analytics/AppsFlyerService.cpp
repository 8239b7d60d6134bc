/*
 * Gives events to the shared event delivery for the attribution back-end and keeps this install's
 * id. Ordinary events go as calls routed by module, and their parameters become text only when
 * EventCall::Expand runs; revenue reports name their target directly. The id is looked up in
 * memory, then in the preferences, and made only if both are empty.
 */
#include "services/analytics/AppsFlyerService.h"

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "services/analytics/EventDelivery.h"

namespace wf {

// Building the log line calls GetAppsFlyerId, so a first start makes and stores the id here; the
// preferences must be usable by then.
void AppsFlyerService::Init(std::string key, std::string appId, bool debug, bool conversionData) {
    devKey = std::move(key);
    appID = std::move(appId);
    isDebug = debug;
    getConversionData = conversionData;
    started_ = true;
    // The key is a secret of the deployment: its length says whether one was given, nothing more.
    Log::Info(Str("AppsFlyer started (app id \"", appID, "\", ", devKey.empty() ? "no developer key" : "developer key set",
                  ", install id ", GetAppsFlyerId(), ")"));
}

void AppsFlyerService::LogEvent(std::string_view eventName, const EventData* para) {
    if (para && Log::Enabled()) LogDebugLine(eventName, *para);
    EventCall call(eventName, ANALYTIC_MODULE::APPSFLYER);
    // The table is copied, so the caller may change or free its own once this returns.
    if (para) call.SetParameters(*para);
    EventDelivery::Global().Deliver(std::move(call));
}

void AppsFlyerService::LogDebugLine(std::string_view eventName, const EventData& para) {
    std::string line = Str("AppsFlyer EventName: ", eventName, " | ");
    for (const auto& [key, value] : para) line += Str("-Param: ", key, " -Value: ", EventValueText(value), " |");
    Log::Info(line);
}

EventData AppsFlyerService::TextParameters(const EventData* para) {
    EventData texts;
    // Only a missing table gets the "test" pair; a table that is present but empty stays empty.
    if (!para) {
        texts.emplace_back("test", std::string("test"));
        return texts;
    }
    texts.reserve(para->size());
    for (const auto& [key, value] : *para) texts.emplace_back(key, EventValueText(value));
    return texts;
}

void AppsFlyerService::LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                                    double revenue, const EventData& extra) {
    EventData params{{"monetization_network", monetizationNetwork},
                     {"mediation_network", mediationNetwork},
                     {"currency", std::string("USD")},
                     {"revenue", revenue}};
    // Extras become text while revenue stays a number. They come after the four fixed entries, so
    // an extra with the same key, such as "currency", wins when the JSON line is written.
    for (const auto& [key, value] : extra) params.emplace_back(key, EventValueText(value));
    EventDelivery::Global().Deliver("AppsFlyerRevenue", "ad_revenue", std::move(params));
}

std::string AppsFlyerService::GetAppsFlyerId() {
    if (!installId_.empty()) return installId_;
    installId_ = PlayerPrefsHelper::GetString(APPSFLYER_INSTALL_ID);
    if (!installId_.empty()) return installId_;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::random_device device;
    // Two 32-bit draws fill the high and low halves of the 64-bit seed.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::string digits;
    for (int i = 0; i < 19; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    installId_ = Str(ms, "-", digits);
    PlayerPrefsHelper::SetString(APPSFLYER_INSTALL_ID, installId_);
    // Saved at once, so that a run that ends abruptly does not leave the next start to make a
    // different id.
    PlayerPrefsHelper::Save();
    return installId_;
}

}  // namespace wf
