#pragma once
// The desktop advert network: the game's own "video" (an animated card of 5 to 15 s with a
// countdown, sound and a close button; Escape closes it too) for rewarded requests, and a house
// card as the medium rectangle. The settings make it fill, fail every load, load slowly or report
// no connection, so a tester sees each outcome. An impression is reported as paid, by the network
// "House", with revenue 0. Loads take real time and complete on a later frame.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "services/ServicesSettings.h"
#include "services/ads/AdProvider.h"

namespace wf {

class HouseAdView;
class HouseMRecView;

class HouseAdProvider : public AdProvider {
  public:
    // The behaviour and the timings of the settings.
    HouseAdProvider();
    HouseAdProvider(HouseAdFill fill, float loadSeconds, float adSeconds);
    ~HouseAdProvider() override;

    void Initialize(const MaxKeyInfo& info) override;
    bool IsInternetReachable() const override { return fill_ != HouseAdFill::Offline; }
    void LoadRewarded(const std::string& unitId) override;
    bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId, const std::string& placement) override;
    void CreateMRec(const std::string& unitId) override;
    void LoadMRec(const std::string& unitId) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    void Tick(float realSeconds) override;

    void SetFill(HouseAdFill fill) { fill_ = fill; }
    // The video on screen, or nullptr.
    HouseAdView* view() const;
    // The medium rectangle on screen, or nullptr.
    HouseMRecView* mrec() const;

  private:
    struct Pending {
        bool active = false;
        float left = 0;
    };
    void Finish(Pending& load, bool& loaded, const std::function<void()>& onLoaded,
                const std::function<void(const std::string&)>& onFailed);

    HouseAdFill fill_;
    float loadSeconds_;
    float adSeconds_;
    bool initPending_ = false;
    Pending rewardedLoad_, mrecLoad_;
    bool rewardedLoaded_ = false, mrecLoaded_ = false, mrecWanted_ = false;
    std::string rewardedUnit_, mrecUnit_;
    Handle<HouseAdView> view_;
    Handle<HouseMRecView> mrecView_;
    int displayFrames_ = -1;  // frames until the shown video reports itself displayed
    std::string pendingPlacement_;
};

}  // namespace wf
