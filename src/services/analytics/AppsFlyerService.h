#pragma once
// The attribution service. Desktop: its events go to the event delivery under the target
// "AppsFlyer"; the install id is made at random on the first start and stored. Events logged
// before Init are sent all the same. Main thread only.

#include <map>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "services/analytics/EventData.h"

namespace wf {

class AppsFlyerService : public Singleton<AppsFlyerService> {
  public:
    static constexpr const char* APPSFLYER_INSTALL_ID = "APPSFLYER_INSTALL_ID";  // text preference

    // Start-up: the remote AppsflyerInfo's key and app id, debug and conversion data off.
    void Init(std::string devKey, std::string appId, bool isDebug, bool getConversionData);
    // Each value as its text; without parameters the event carries "test" = "test".
    void LogEvent(std::string_view eventName, const EventData* para = nullptr);
    // The parameters as the attribution service receives them (any thread).
    static EventData TextParameters(const EventData* para);
    // The debug line of an event with parameters.
    static void LogDebugLine(std::string_view eventName, const EventData& para);
    // Attribution ad-revenue report (currency "USD"), with its extra parameters.
    void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                      double revenue, const EventData& extra);
    // The install id: "<first start in ms>-<19 random digits>", made once and kept.
    std::string GetAppsFlyerId();
    bool IsStarted() const { return started_; }

    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = false;
    std::map<std::string, std::string> paraConvert;

  private:
    bool started_ = false;
    std::string installId_;
};

}  // namespace wf
