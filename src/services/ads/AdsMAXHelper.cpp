/*
 * Drives rewarded videos and the medium rectangle through an AdProvider. Calls go down to the
 * provider, and its answers come back through the callbacks that WireProvider installs. A rewarded
 * request queues its handler, waits in a coroutine until a video is ready and shows it; the
 * reward, close or failure notification then empties the queue through FinishRewarded. Update
 * ticks the provider and counts down to the next retry.
 */
#include "services/ads/AdsMAXHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/DebugLogService.h"
#include "services/ads/HouseAdProvider.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsEventConst.h"

namespace wf {

// The exponent is held between 0 and kLongestRetryExponent: 1 failure gives 2 s, 3 give 8 s, and 9
// give 2^6 = 64 s.
float AdsMAXHelper::RetryDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(kLongestRetryExponent, std::max(0, failures))));
}

void AdsMAXHelper::OnAwake() {}

// Wires the callbacks at once, so they are in place before Init calls Initialize.
void AdsMAXHelper::SetProvider(std::unique_ptr<AdProvider> provider) {
    provider_ = std::move(provider);
    WireProvider();
}

void AdsMAXHelper::WireProvider() {
    if (!provider_) return;
    AdProviderEvents& e = provider_->events;
    e.onInitialized = [this] { OnSdkInitialized(); };
    e.onRewardedLoaded = [this] {
        isRewardLoading = false;
        retryAttempt = 0;
    };
    e.onRewardedLoadFailed = [this](const std::string& error) {
        isRewardLoading = false;
        // Counted before the delay is worked out, so the first failure waits 2 s, not 1 s.
        ++retryAttempt;
        retryIn_ = RetryDelay(retryAttempt);
        Log::Warning(Str("[MaxSDK]: rewarded load failed (", error, "); next try in ", retryIn_, " s"));
    };
    e.onRewardedDisplayed = [this] {
        showing_ = true;
        AnalyticService::Instance()->LogEvent(AnalyticsEventConst::af_rewarded_displayed, nullptr,
                                              ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
    };
    e.onRewardedDisplayFailed = [this] {
        showing_ = false;
        LoadRewardedAd();
        // Left pending, the caller would wait behind the loading overlay for good.
        FailRewarded("DisplayFailed");
    };
    e.onRewardedReceivedReward = [this] {
        // Success is reported as soon as the reward arrives, and the flag keeps the later hidden
        // notification from reporting "Closed".
        rewardEarned_ = true;
        FinishRewarded(true, "");
    };
    e.onRewardedHidden = [this] {
        showing_ = false;
        LoadRewardedAd();
        RaiseClose();
        // Closed before the end: the caller hears of it once, and nothing is granted.
        if (!rewardEarned_) FinishRewarded(false, "Closed");
    };
    e.onRewardedRevenuePaid = [this](const AdRevenueInfo& paid) {
        ImpressionData data;
        data.AdFormat = "video_reward";
        data.AdPlatform = "Applovin";
        data.CountryCode = paid.CountryCode;
        data.NetworkName = paid.NetworkName;
        data.AdUnitIdentifier = paid.AdUnitIdentifier;
        // The provider's own placement comes first; a blank one falls back to that of the latest
        // ShowRewardedAd.
        data.Placement = paid.Placement.empty() ? placement_ : paid.Placement;
        data.Revenue = paid.Revenue;
        AnalyticService::Instance()->SendEvent(data);
    };
    e.onMRecLoaded = [this] { isMRecLoading = true; };
    e.onMRecLoadFailed = [this](const std::string&) {
        if (!MRecAdUnitId.empty() && provider_) provider_->LoadMRec(MRecAdUnitId);
    };
}

void AdsMAXHelper::Init(const MaxKeyInfo& keys) {
    info = keys;
    RewardedAdUnitId = keys.RewardedAdUnitId;
    MRecAdUnitId = keys.MRECAdUnitId;
    if (!provider_) SetProvider(std::make_unique<HouseAdProvider>());
    provider_->Initialize(info);
}

void AdsMAXHelper::OnSdkInitialized() {
    Log::Info("MAX SDK Initialized");
    isInitialized = true;
    // A blank unit id leaves that kind of advert unrequested.
    if (!RewardedAdUnitId.empty()) LoadRewardedAd();
    if (!MRecAdUnitId.empty()) {
        provider_->CreateMRec(MRecAdUnitId);
        provider_->LoadMRec(MRecAdUnitId);
    }
}

void AdsMAXHelper::LoadRewardedAd() {
    // Keeps to one load at a time and asks for none while a video is ready, so callers may call
    // this freely.
    if (!provider_ || RewardedAdUnitId.empty() || isRewardLoading) return;
    if (provider_->IsRewardedReady(RewardedAdUnitId)) return;
    // This load takes the place of a pending retry. retryAttempt stays, so the delays keep growing
    // until a load succeeds.
    retryIn_ = 0;
    isRewardLoading = true;
    provider_->LoadRewarded(RewardedAdUnitId);
}

void AdsMAXHelper::Update() {
    // Unscaled, so that retries and the provider go on while the game clock is stopped.
    const float dt = Time::unscaledDeltaTime();
    if (provider_) provider_->Tick(dt);
    if (retryIn_ > 0) {
        retryIn_ -= dt;
        if (retryIn_ <= 0) {
            retryIn_ = 0;
            LoadRewardedAd();
        }
    }
}

void AdsMAXHelper::ShowRewardedAd(FinishHandler handler, const std::string& placement) {
    AnalyticService::Instance()->LogEvent(AnalyticsEventConst::af_rewarded_logicgame, nullptr,
                                          ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
    // A request made while another is pending joins its queue and restarts the wait; the one
    // outcome then answers both handlers.
    if (handler) OnFinishRewardedAds.push_back(std::move(handler));
    placement_ = placement;
    rewardEarned_ = false;
    if (waitRoutine_) StopCoroutine(waitRoutine_);
    waitRoutine_ = StartCoroutine(IWaitAndShowRewarded());
}

Routine AdsMAXHelper::IWaitAndShowRewarded() {
    const bool ready = provider_ && provider_->IsRewardedReady(RewardedAdUnitId);
    if (!ready) {
        // Asked only when no video is ready: one already loaded is shown without this check.
        if (!provider_ || !provider_->IsInternetReachable()) {
            // Cleared before the handlers run, because one of them may ask for another video at
            // once, and ShowRewardedAd would then try to stop this very routine.
            waitRoutine_ = 0;
            FailRewarded("NotReachable");
            co_return;
        }
        LoadRewardedAd();
        float waited = 0;
        // Real time: the popups that ask for a video stop the game clock.
        while (!provider_->IsRewardedReady(RewardedAdUnitId)) {
            // Tested before each frame's wait, so the time-out comes on the first check at or past
            // 5 s, and a video that is ready by then still wins.
            if (waited >= kRewardedWaitSeconds) {
                waitRoutine_ = 0;
                FailRewarded("TimeOut");
                co_return;
            }
            co_await NextFrame{};
            waited += Time::unscaledDeltaTime();
        }
    }
    waitRoutine_ = 0;
    AnalyticService::Instance()->LogEvent(AnalyticsEventConst::af_rewarded_successfullyloaded, nullptr,
                                          ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
    provider_->ShowRewarded(RewardedAdUnitId, placement_);
}

// Close listeners hear of a failure too, and before the finish handlers do.
void AdsMAXHelper::FailRewarded(const std::string& reason) {
    isRewardLoading = false;
    RaiseClose();
    FinishRewarded(false, reason);
}

void AdsMAXHelper::FinishRewarded(bool success, const std::string& error) {
    // The queue is emptied before any handler runs. A handler that starts a new request thus
    // queues for that one's outcome, and a second outcome for the same request finds nothing to
    // call.
    auto handlers = std::move(OnFinishRewardedAds);
    OnFinishRewardedAds.clear();
    for (auto& h : handlers)
        if (h) h(success, error);
}

// Unlike the finish handlers, these listeners stay subscribed from one video to the next.
void AdsMAXHelper::RaiseClose() {
    auto listeners = OnCloseRewardAds;  // a listener may subscribe another
    for (auto& l : listeners)
        if (l) l();
}

void AdsMAXHelper::ToggleMRecVisibility(bool isShow) {
    if (isMRecShowing == isShow) return;
    // Stops a show routine still under way, so that it can't bring the rectangle back after a
    // hide.
    if (startLoadMRec) {
        StopCoroutine(startLoadMRec);
        startLoadMRec = 0;
    }
    if (isShow) {
        DebugLogService::Log(Str("[MaxSDK]: Call MAX MRec ads :: ", "True"));
        startLoadMRec = StartCoroutine(IShowMRec());
        isMRecShowing = true;
    } else {
        isMRecLoading = false;
        if (provider_ && !MRecAdUnitId.empty()) provider_->HideMRec(MRecAdUnitId);
        isMRecShowing = false;
    }
}

// Has no wait in it, so the load and the show go out in the same step.
Routine AdsMAXHelper::IShowMRec() {
    if (provider_ && !MRecAdUnitId.empty()) {
        // A fresh card each time; the provider puts it up the moment it has loaded.
        provider_->LoadMRec(MRecAdUnitId);
        provider_->ShowMRec(MRecAdUnitId);
    }
    startLoadMRec = 0;
    co_return;
}

}  // namespace wf
