#pragma once
// The one door of analytics: LogEvent routes an event to the back-ends its ANALYTIC_MODULE names,
// SendEvent turns a paid advert impression into the revenue reports. No failure reaches the caller.
// The player's analytics switch (the settings popup's preference GameConfig_EnableAnalytics, on by
// default) decides whether events leave the machine; until ReadAnalyticsSwitch has run they are
// held, not dropped, and from then on a change of the switch applies to the next event. The local
// log is written either way. Main thread only: a call is packed as it was given (EventDelivery)
// and the delivery thread builds, routes and writes its events.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "services/analytics/ANALYTIC_MODULE.h"
#include "services/analytics/EventCall.h"
#include "services/analytics/EventData.h"
#include "services/analytics/ImpressionData.h"

namespace wf {

class EventDelivery;

class AnalyticService : public Singleton<AnalyticService> {
  public:
    static constexpr const char* GameConfig_EnableAnalytics = "GameConfig_EnableAnalytics";  // int, 1 or 0

    void LogEvent(std::string_view customEventName, const EventData* eventData = nullptr,
                  ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    void LogEvent(std::string_view customEventName, const EventData& eventData, ANALYTIC_MODULE type) {
        LogEvent(customEventName, &eventData, type);
    }
    // The parameters are moved along, not copied.
    void LogEvent(std::string_view customEventName, EventData&& eventData, ANALYTIC_MODULE type);
    // A call whose names its builder makes from text, a, b and flags (FireEventManager's moments).
    void Raise(EventCall::NameBuilder names, ANALYTIC_MODULE type, const char* text, int a = 0, int b = 0,
               uint8_t flags = 0);
    // Any call made ready.
    void Raise(EventCall&& call);
    // One paid impression: attribution revenue report, "ad_impression", then the batched
    // "ad_impression_threshold" once a dollar has gathered or a new day has begun.
    void SendEvent(const ImpressionData& data);

    // Start-up, once the preferences can be read: applies the stored switch; held events go or are
    // dropped accordingly.
    void ReadAnalyticsSwitch();
    // The settings popup: stores the switch (and flushes) and applies it at once.
    static void SetAnalyticsEnabled(bool enabled);
    static bool IsAnalyticsEnabled();

    void SendEventAppsflyerRevenue(const ImpressionData& data);
    void SendEventRealtime(const ImpressionData& data);
    void SendEventThreshold(const ImpressionData& data);

    // "name" with every space and "-" replaced by "_" (the app-analytics form).
    static std::string AppAnalyticsName(std::string_view name);
    // The parameters of "ad_impression"; value is the revenue to report.
    static EventData ImpressionParameters(const ImpressionData& data, double value);

  private:
    // Once a frame (at the frame's first call): applies a change of the stored switch to the
    // collector and looks whether the log is on.
    void LookOnceAFrame();
    // The debug lines of a call, while the log is on; kept out of Raise, which every call goes
    // through, so that its usual path stays short.
    [[gnu::cold, gnu::noinline]] void LogLines(const EventCall& call);
    // What every call does first; answers the delivery.
    EventDelivery& BeforeCall();

    bool logOn_ = true;  // the log, as the frame's first call found it
    int64_t lookedFrame_ = -1;
    uint64_t prefsLooked_ = ~uint64_t{0};  // the preferences' changes when the switch was last read
    int consentLooked_ = -1;               // the collector's consent then
};

}  // namespace wf
