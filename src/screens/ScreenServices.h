#pragma once
// What the result screen and the rescue offers ask of the advert and analytics layers: rewarded
// videos, interstitials, the medium rectangle, the remote switches they read and the analytics
// moments they report. Screens call Current(); a test registers a scripted one with Set().
//
// The built-in answers: no rewarded video is available (the callback says (false, "NotReachable")
// at once, so nothing is granted), interstitials are skipped (the flow goes on at once), and each
// analytics moment is a log line "FireEvent <name>".

#include <functional>
#include <string>

#include "framework/core/Skill.h"

namespace wf {

class ScreenServices {
public:
    // Runs exactly once per request: ok only when the video played to its end.
    using RewardCallback = std::function<void(bool ok, const std::string& error)>;

    virtual ~ScreenServices() = default;

    // The registered services, or the built-in answers; never null.
    static ScreenServices& Current();
    // Registers services (nullptr goes back to the built-in answers). The caller keeps them alive.
    static void Set(ScreenServices* services);

    virtual void ShowRewardVideoAds(RewardCallback callback, const std::string& placement);
    // callback runs whether or not an advert was shown.
    virtual void ShowInterstitialAds(std::function<void(bool)> callback, const std::string& placement);
    virtual bool CheckAdsTime() { return false; }
    virtual void ShowMREC() {}
    virtual void HideMREC(bool /*showCollapAds*/) {}
    // Remote switches: the level after which interstitials may show, and the store review mode.
    virtual int AB_inter_start_level() const { return 5; }
    virtual bool IsReviewing() const { return false; }

    // One analytics moment by its event name; level and sub-level are the record's.
    virtual void Report(const std::string& event);

    // The game's analytics moments of these screens, all through Report.
    static void X2CoinEndgame() { Current().Report("X2CoinEndgame"); }
    static void X3CoinEndgame() { Current().Report("X3CoinEndgame"); }
    static void X5CoinEndgame() { Current().Report("X5CoinEndgame"); }
    static void ReChallenge() { Current().Report("ReChallenge"); }
    static void BonusTime() { Current().Report("BonusTime"); }
    static void UseParrotHelpCatByBatLevel(int level, int sublevel);
    static void UseParrotHelpCatByThornLevel(int level, int sublevel);
    static void UseParrotHelpAds(int level, int sublevel);
    static void UseParrotHelpCoin(int level, int sublevel);
    static void UseSkill(Skill skill, bool isByAds, bool isByCoin);
};

}  // namespace wf
