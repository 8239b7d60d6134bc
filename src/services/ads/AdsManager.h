#pragma once
// The one entry point screens call for adverts. Interstitials are never shown: a request answers
// true at once and restarts the cooldown. A rewarded request shows the loading overlay and hands
// the work to AdsMAXHelper; its callback runs exactly once, with (true, "") only when the video
// played to its end. The developer switch "GameConfig_EnableAds" (default 1) turns rewarded videos
// into instant successes ("By_GameConfig"). Main thread only.

#include <functional>
#include <string>

#include "framework/core/SingletonMonoDontDestroy.h"

namespace wf {

class AdsManager : public SingletonMonoDontDestroy<AdsManager> {
  public:
    static constexpr const char* kTypeName = "AdsManager";
    static constexpr const char* GameConfig_EnableAds = "GameConfig_EnableAds";

    using RewardCallback = std::function<void(bool success, const std::string& error)>;

    // Once (start-up); later calls do nothing.
    void Init(const std::string& key, const std::string& rewardId, const std::string& interstitialId,
              const std::string& bannerId, const std::string& userId, const std::string& mRecID);

    void ShowInterstitialAds(std::function<void(bool)> onfinishCallback, const std::string& placement);
    // Whether more game time than the remote AB_inter_capping has passed since the last request.
    bool CheckAdsTime();
    void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                            const std::string& parameter = "");
    void ShowMREC();
    void HideMREC(bool showCollapAds = false);
    void ShowBannerAds() {}
    void HideBannerAds() { isShowBannerAds = false; }
    void HideCollapsibleBanner() {}
    void ResetAds(bool /*forceInterupt*/) {}
    bool resetCooldownAds() {
        CooldownIntervalAds = 0;
        return true;
    }
    float GetCurrentTime() const { return CooldownIntervalAds; }
    static bool AdsEnabled();

    // Where CheckAdsTime reads the remote capping (start-up points it at GameService's record).
    static inline std::function<float()> RemoteInterCapping;

    bool StartCount = false;
    float CooldownIntervalAds = 0;
    float TimeIntervalAds = 20;
    bool AdsShowing = false;
    bool isInit = false;
    bool isShowBannerAds = false;
    RewardCallback FinishVideoAdsRewardCallback;
    std::function<void(bool)> FinishIntertitialCallback;

    void Update() override;

  private:
    void OnCloseRewardAds();
    void OnFinishRewarded(bool success, const std::string& error);
    void ShowLoadingOverlay();
    void HideLoadingOverlay();
    bool overlayShown_ = false;
};

}  // namespace wf
