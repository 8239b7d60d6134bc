#pragma once
// The screens' advert and analytics requests, answered by the game's services: rewarded videos,
// interstitials and the medium rectangle through AdsManager, the remote switches from the parsed
// remote configuration, the analytics moments through FireEventManager.

#include "screens/ScreenServices.h"

namespace wf {

class GameScreenServices final : public ScreenServices {
  public:
    // Registers one for the whole run (start-up calls it).
    static void Register();

    void ShowRewardVideoAds(RewardCallback callback, const std::string& placement) override;
    void ShowInterstitialAds(std::function<void(bool)> callback, const std::string& placement) override;
    bool CheckAdsTime() override;
    void ShowMREC() override;
    void HideMREC(bool showCollapAds) override;
    int AB_inter_start_level() const override;
    bool IsReviewing() const override;
    void Report(const std::string& event) override;
};

}  // namespace wf
