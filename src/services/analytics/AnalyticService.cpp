#include "services/analytics/AnalyticService.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "player/DateTimeText.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/analytics/EventDelivery.h"
#include "services/config/FirebaseManager.h"

namespace wf {

std::string AnalyticService::AppAnalyticsName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == ' ' || c == '-') c = '_';
    return out;
}

void AnalyticService::LookOnceAFrame() {
    // The settings popup only stores the switch: a change takes effect from the next frame's
    // events. Both the switch and the log's state are read once a frame, not once an event
    // (reading either takes a lock).
    logOn_ = Log::Enabled();
    EventCollector* collector = EventDelivery::Global().collector();
    if (!collector) return;
    const EventCollector::Consent consent = collector->consent();
    if (consent == EventCollector::Consent::Unknown) return;  // start-up has not read the switch yet
    // The switch is read again only once a preference or the consent has changed since.
    const uint64_t changes = PlayerPrefsHelper::Changes();
    if (changes == prefsLooked_ && static_cast<int>(consent) == consentLooked_) return;
    prefsLooked_ = changes;
    consentLooked_ = static_cast<int>(consent);
    if ((consent == EventCollector::Consent::Allowed) != IsAnalyticsEnabled()) ReadAnalyticsSwitch();
}

EventDelivery& AnalyticService::BeforeCall() {
    if (const int64_t frame = Time::frameCount(); frame != lookedFrame_) {
        lookedFrame_ = frame;
        LookOnceAFrame();
    }
    return EventDelivery::Global();
}

void AnalyticService::LogEvent(std::string_view customEventName, const EventData* eventData, ANALYTIC_MODULE type) {
    if (eventData) {
        EventCall call(customEventName, type);
        call.SetParameters(*eventData);
        return Raise(std::move(call));
    }
    EventDelivery& delivery = BeforeCall();
    if (logOn_) LogLines(EventCall(customEventName, type));
    delivery.DeliverNamed(customEventName, type);
}

void AnalyticService::LogEvent(std::string_view customEventName, EventData&& eventData, ANALYTIC_MODULE type) {
    EventCall call(customEventName, type);
    call.SetParameters(std::move(eventData));
    Raise(std::move(call));
}

void AnalyticService::Raise(EventCall::NameBuilder names, ANALYTIC_MODULE type, const char* text, int a, int b,
                            uint8_t flags) {
    EventDelivery& delivery = BeforeCall();
    if (logOn_) LogLines(EventCall(names, type, text, a, b, flags));
    delivery.DeliverBuilt(names, type, text, a, b, flags);
}

void AnalyticService::Raise(EventCall&& call) {
    EventDelivery& delivery = BeforeCall();
    if (logOn_) LogLines(call);
    delivery.Deliver(std::move(call));
}

void AnalyticService::LogLines(const EventCall& call) {
    // The log lines stay on the main thread, so they come in order with the game's own: the debug
    // lines and the warning of a parameter without a value (nothing is written while the log is
    // off, as in a release game).
    const EventData* params = call.parameters();
    const AnalyticRoute route = RouteOf(call.type());
    std::vector<std::string> names;
    call.Names(names);
    for (const std::string& name : names) {
        std::string line = Str("EventName: ", name, " | ");
        if (params)
            for (const auto& [key, value] : *params)
                line += Str("PARA NAME: ", key, " - PARA VALUE: ", EventValueText(value), " ||");
        Log::Info(line);
        if (params && route.app) FirebaseManager::WarnParametersWithoutValue(*params);
        if (params && route.attribution) AppsFlyerService::LogDebugLine(name, *params);
    }
}

void AnalyticService::ReadAnalyticsSwitch() {
    if (EventCollector* collector = EventDelivery::Global().collector())
        collector->SetConsent(IsAnalyticsEnabled() ? EventCollector::Consent::Allowed
                                                   : EventCollector::Consent::Refused);
}

bool AnalyticService::IsAnalyticsEnabled() {
    return PlayerPrefsHelper::GetInt(GameConfig_EnableAnalytics, 1) != 0;
}

void AnalyticService::SetAnalyticsEnabled(bool enabled) {
    PlayerPrefsHelper::SetInt(GameConfig_EnableAnalytics, enabled ? 1 : 0);
    PlayerPrefsHelper::Save();
    Instance()->ReadAnalyticsSwitch();
}

EventData AnalyticService::ImpressionParameters(const ImpressionData& data, double value) {
    return {{"ad_platform", data.AdPlatform},     {"ad_source", data.NetworkName},
            {"ad_unit_name", data.AdUnitIdentifier}, {"currency", std::string("USD")},
            {"value", value},                     {"placement", data.Placement},
            {"country_code", data.CountryCode},   {"ad_format", data.AdFormat}};
}

void AnalyticService::SendEvent(const ImpressionData& data) {
    SendEventAppsflyerRevenue(data);
    SendEventRealtime(data);
    SendEventThreshold(data);
}

void AnalyticService::SendEventAppsflyerRevenue(const ImpressionData& data) {
    const std::string mediation = data.AdPlatform == "Ironsource" ? "IronSource" : "ApplovinMax";
    AppsFlyerService::Instance()->LogAdRevenue(data.NetworkName, mediation, data.Revenue,
                                               {{"ad_unit", data.AdUnitIdentifier},
                                                {"country", data.CountryCode},
                                                {"placement", data.Placement},
                                                {"ad_type", data.AdFormat}});
}

void AnalyticService::SendEventRealtime(const ImpressionData& data) {
    LogEvent("ad_impression", ImpressionParameters(data, data.Revenue), ANALYTIC_MODULE::FIREBASE_APPSFLYER);
}

namespace {

// Whether a full day has passed since the midnight that began the day of the last batch.
bool ADayHasPassedSince(const std::string& stored) {
    const auto last = stored.empty() ? std::optional<DateTime>(DateTimeText::NowUtc()) : DateTimeText::Parse(stored);
    if (!last) return true;  // an unreadable time lets the batch go rather than hold it for good
    std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(*last));
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&local);
    return std::difftime(std::time(nullptr), midnight) >= 24.0 * 3600.0;
}

}  // namespace

void AnalyticService::SendEventThreshold(const ImpressionData& data) {
    const std::string revenueKey = "revenueAd" + data.AdFormat;
    const std::string timeKey = "time_login_check_rev" + data.AdFormat;
    const double cache = PlayerPrefsHelper::GetFloat(revenueKey, 0);
    const double total = cache + data.Revenue;
    const bool dayPassed = ADayHasPassedSince(PlayerPrefsHelper::GetString(timeKey));
    if (total < 1.0 && !dayPassed) {
        PlayerPrefsHelper::SetFloat(revenueKey, static_cast<float>(total));
        PlayerPrefsHelper::Save();
        return;
    }
    LogEvent("ad_impression_threshold", ImpressionParameters(data, total), ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    PlayerPrefsHelper::SetFloat(revenueKey, 0);
    PlayerPrefsHelper::SetString(timeKey, DateTimeText::Format(DateTimeText::NowUtc()));
    PlayerPrefsHelper::Save();
}

}  // namespace wf
