/*
 * Passes rewarded and medium-rectangle requests on to AdsMAXHelper and keeps the music, the
 * loading overlay and the cooldown in step with them. A rewarded request parks its callback in a
 * member, raises the overlay and waits for OnFinishRewarded. The closing arrives separately,
 * through the listener that Init adds; both paths lower the overlay, and overlayShown_ lets just
 * the first of them act. The cooldown stands still until Init has run.
 */
#include "services/ads/AdsManager.h"

#include "engine/core/Time.h"
#include "framework/audio/AudioController.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "services/ads/AdsMAXHelper.h"

namespace wf {

bool AdsManager::AdsEnabled() { return PlayerPrefsHelper::GetInt(GameConfig_EnableAds, 1) > 0; }

void AdsManager::Init(const std::string& key, const std::string& rewardId, const std::string& interstitialId,
                      const std::string& bannerId, const std::string& userId, const std::string& mRecID) {
    // A second pass would add a second close listener to the helper, so the flag is set before
    // anything else.
    if (isInit) return;
    isInit = true;
    MaxKeyInfo info;
    info.UserId = userId;
    info.MaxSdkKey = key;
    info.InterstitialAdUnitId = interstitialId;
    info.RewardedAdUnitId = rewardId;
    info.BannerAdUnitId = bannerId;
    info.MRECAdUnitId = mRecID;
    AdsMAXHelper* helper = AdsMAXHelper::Instance();
    helper->OnCloseRewardAds.push_back([this] { OnCloseRewardAds(); });
    helper->Init(info);
    StartCount = true;
}

void AdsManager::Update() {
    if (StartCount) CooldownIntervalAds += Time::deltaTime();
}

void AdsManager::ShowInterstitialAds(std::function<void(bool)> onfinishCallback, const std::string&) {
    FinishIntertitialCallback = std::move(onfinishCallback);
    AdsShowing = false;
    CooldownIntervalAds = 0;
    if (FinishIntertitialCallback) FinishIntertitialCallback(true);
}

bool AdsManager::CheckAdsTime() {
    // The capping is read again at each call, so a changed remote value counts at once; without a
    // source it is 20. The test is strict: at exactly 20 the answer is still false.
    TimeIntervalAds = RemoteInterCapping ? RemoteInterCapping() : 20.0f;
    return CooldownIntervalAds > TimeIntervalAds;
}

void AdsManager::ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement, const std::string&) {
    FinishVideoAdsRewardCallback = std::move(onfinishCallback);
    if (!AdsEnabled()) {
        // Emptied before the call, so the callback may ask for another video. This path leaves the
        // overlay and AdsShowing untouched.
        auto callback = std::move(FinishVideoAdsRewardCallback);
        FinishVideoAdsRewardCallback = nullptr;
        if (callback) callback(true, "By_GameConfig");
        return;
    }
    AdsShowing = true;
    ShowLoadingOverlay();
    AdsMAXHelper::Instance()->ShowRewardedAd([this](bool ok, const std::string& error) { OnFinishRewarded(ok, error); },
                                             placement);
}

void AdsManager::OnFinishRewarded(bool success, const std::string& error) {
    HideLoadingOverlay();
    // Taken before the call: the callback may start the next request.
    auto callback = std::move(FinishVideoAdsRewardCallback);
    FinishVideoAdsRewardCallback = nullptr;
    if (callback) callback(success, error);
}

void AdsManager::OnCloseRewardAds() {
    AdsShowing = false;
    HideLoadingOverlay();
}

void AdsManager::ShowLoadingOverlay() {
    overlayShown_ = true;
    if (AudioController* audio = AudioController::Instance()) audio->StopBgMusic();
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->ShowGUI(GUIName::GUI_LoadingAdsScreenHandler);
}

void AdsManager::HideLoadingOverlay() {
    // Both the result and the closing of a video lead here; the second pass must not resume the
    // music again.
    if (!overlayShown_) return;
    overlayShown_ = false;
    if (AudioController* audio = AudioController::Instance(); audio && audio->EnableMusic()) audio->ResumeBgMusic();
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->HideGUI(GUIName::GUI_LoadingAdsScreenHandler);
}

void AdsManager::ShowMREC() {
    HideBannerAds();
    AdsMAXHelper::Instance()->ToggleMRecVisibility(true);
}

void AdsManager::HideMREC(bool) {
    ShowBannerAds();
    AdsMAXHelper::Instance()->ToggleMRecVisibility(false);
}

}  // namespace wf
