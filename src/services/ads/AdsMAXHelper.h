#pragma once
// The adapter over the advert network (an AdProvider; the house provider on desktop): keeps a
// rewarded video loaded (failed loads retried after 2, 4, 8 … 64 s), prepares and shows one on
// request, waiting at most 5 s for a load, and toggles the medium rectangle. Reports the funnel
// events and every paid rewarded impression to analytics.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/SingletonMonoDontDestroy.h"
#include "services/ads/AdProvider.h"
#include "services/ads/MaxKeyInfo.h"

namespace wf {

class AdsMAXHelper : public SingletonMonoDontDestroy<AdsMAXHelper> {
  public:
    static constexpr const char* kTypeName = "AdsMAXHelper";
    static constexpr float kRewardedWaitSeconds = 5.0f;
    static constexpr int kLongestRetryExponent = 6;  // 64 s

    using FinishHandler = std::function<void(bool success, const std::string& error)>;

    // The provider to use; before Init. Without one Init takes the house provider.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider* provider() const { return provider_.get(); }

    void Init(const MaxKeyInfo& keys);
    // Prepares and shows a rewarded video; handler runs exactly once with (success, error).
    void ShowRewardedAd(FinishHandler handler, const std::string& placement);
    void ToggleMRecVisibility(bool isShow);

    // Seconds before the next load after n consecutive failed loads: 2^min(6, n).
    static float RetryDelay(int failures);

    MaxKeyInfo info;
    std::string RewardedAdUnitId;
    std::string MRecAdUnitId;
    int retryAttempt = 0;
    bool isRewardLoading = false;
    bool isMRecLoading = false;
    bool isMRecShowing = false;
    bool isInitialized = false;
    RoutineId startLoadMRec = 0;

    // Finish handlers of the request in progress; each runs once and the list is cleared.
    std::vector<FinishHandler> OnFinishRewardedAds;
    std::function<void()> OnOpenRewardAds;  // never raised
    std::vector<std::function<void()>> OnCloseRewardAds;

    // Seconds until the pending retry load; 0 when none is pending.
    float PendingRetrySeconds() const { return retryIn_; }

    void Update() override;

  protected:
    void OnAwake() override;

  private:
    void OnSdkInitialized();
    void LoadRewardedAd();
    Routine IWaitAndShowRewarded();
    Routine IShowMRec();
    void FailRewarded(const std::string& reason);
    void FinishRewarded(bool success, const std::string& error);
    void RaiseClose();
    void WireProvider();

    std::unique_ptr<AdProvider> provider_;
    std::string placement_;
    float retryIn_ = 0;
    RoutineId waitRoutine_ = 0;
    bool rewardEarned_ = false;
    bool showing_ = false;  // a rewarded video is on screen
};

}  // namespace wf
