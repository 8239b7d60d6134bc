/*
 * Fills the table of operations through which GameService's start-up reaches the outside services.
 * The lambdas capture nothing and look their singletons up when called, so building the table
 * starts none of them. ParseRemoteConfig has to run before InitAttribution and InitAdverts,
 * because both take their keys from the record it fills.
 */
#include "app/StartupServices.h"

#include "app/GameScreenServices.h"
#include "app/GameService.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/analytics/FireEventManager.h"
#include "services/config/FirebaseManager.h"

namespace wf {
namespace {

// Returns a writable record because parsing assigns through it. Without a service the fallback is
// written instead, and a service that appears later does not read that copy.
FirebaseConfig& Config() {
    static FirebaseConfig defaults;
    GameService* service = GameService::Instance();
    return service ? service->FirebaseRemoteConfig : defaults;
}

}  // namespace

StartupServices StartupServices::Game() {
    // The screens' advert and analytics requests go to the same services.
    GameScreenServices::Register();
    StartupServices s;
    s.InitRemoteConfig = [] { FirebaseManager::Instance()->Init(); };
    s.IsRemoteConfigInitialised = [] { return FirebaseManager::Instance()->IsInitialized(); };
    s.IsRemoteFetchComplete = [] { return FirebaseManager::Instance()->IsRemoteConfigFetchComplete(); };
    s.IsInternetReachable = [] { return FirebaseManager::Instance()->IsReachable(); };
    s.ParseRemoteConfig = [] {
        Config() = FirebaseManager::Instance()->ParseConfig<FirebaseConfig>();
        // The capping is read from the record at each call instead of being captured as a number,
        // so a later parse takes effect without setting this again.
        AdsManager::RemoteInterCapping = [] { return Config().AB_inter_capping; };
    };
    s.AfterPlayerRecord = [] { AnalyticService::Instance()->ReadAnalyticsSwitch(); };
    s.InitAttribution = [] {
        const FirebaseConfig& cfg = Config();
        AppsFlyerService::Instance()->Init(cfg.AppsflyerInfo.AppKey, cfg.AppsflyerInfo.AppId, false, false);
    };
    s.InitAdverts = [] {
        // The attribution id passed below is asked for here, so InitAttribution has to come first,
        // as it does in GameService's start-up order.
        const AdsData& m = Config().MAXAdsNetwork;
        AdsManager::Instance()->Init(m.Key, m.RewardIdAndroid, m.InterstitialIdAndroid, m.BannerIdAndroid,
                                     AppsFlyerService::Instance()->GetAppsFlyerId(), m.MRECIdAndroid);
    };
    // Tracking consent is asked on other platforms only.
    s.InitTrackingConsent = [] {};
    s.ShowBannerAds = [] { AdsManager::Instance()->ShowBannerAds(); };
    s.LoadingCompleted = [] { FireEventManager::LoadingCompleted(); };
    s.PlayGame = [] { FireEventManager::PlayGame(); };
    s.LevelStart = [] { FireEventManager::LevelStart(); };
    return s;
}

}  // namespace wf
