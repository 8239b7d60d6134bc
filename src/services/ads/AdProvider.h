#pragma once
// An advert network as the adapter sees it: start, load and show rewarded videos, a medium
// rectangle, and notifications back. Notifications run on the main thread, never inside the call
// that caused them (a show reports "displayed" from a later frame).

#include <functional>
#include <string>

#include "services/ads/MaxKeyInfo.h"

namespace wf {

struct AdRevenueInfo {
    std::string NetworkName;
    std::string CountryCode;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
};

struct AdProviderEvents {
    std::function<void()> onInitialized;
    std::function<void()> onRewardedLoaded;
    std::function<void(const std::string& error)> onRewardedLoadFailed;
    std::function<void()> onRewardedDisplayed;
    std::function<void()> onRewardedDisplayFailed;
    std::function<void()> onRewardedReceivedReward;
    std::function<void()> onRewardedHidden;
    std::function<void(const AdRevenueInfo&)> onRewardedRevenuePaid;
    std::function<void()> onMRecLoaded;
    std::function<void(const std::string& error)> onMRecLoadFailed;
};

class AdProvider {
  public:
    virtual ~AdProvider() = default;

    AdProviderEvents events;  // set by the adapter before Initialize

    virtual void Initialize(const MaxKeyInfo& info) = 0;  // onInitialized follows
    virtual bool IsInternetReachable() const = 0;
    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId, const std::string& placement) = 0;
    virtual void CreateMRec(const std::string& unitId) = 0;  // at the bottom centre of the screen
    virtual void LoadMRec(const std::string& unitId) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    // Once a frame, with the frame's real time.
    virtual void Tick(float /*realSeconds*/) {}
};

}  // namespace wf
