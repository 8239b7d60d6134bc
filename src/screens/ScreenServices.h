#pragma once
// What the result screen and the rescue offers ask of the advert and analytics layers: rewarded
// videos, interstitials, the medium rectangle, the remote switches they read and the analytics
// moments they report. The built-in answers go to AdsManager, FireEventManager and the remote
// configuration; a test registers scripted ones with Set().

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
    virtual bool CheckAdsTime();
    virtual void ShowMREC();
    virtual void HideMREC(bool showCollapAds);
    // Remote switches: the level after which interstitials may show, and the store review mode.
    virtual int AB_inter_start_level() const;
    virtual bool IsReviewing() const;

    // One analytics moment: name is the operation's name, send reports it.
    virtual void Report(const std::string& /*name*/, const std::function<void()>& send) { send(); }

    // The game's analytics moments of these screens, all through Report.
    static void X2CoinEndgame();
    static void X3CoinEndgame();
    static void X5CoinEndgame();
    static void ReChallenge();
    static void BonusTime();
    static void Use_last_chance(int level, int sublevel);
    static void UseParrotHelpCatByBatLevel(int level, int sublevel);
    static void UseParrotHelpCatByThornLevel(int level, int sublevel);
    static void UseParrotHelpAds(int level, int sublevel);
    static void UseParrotHelpCoin(int level, int sublevel);
    static void UseSkill(Skill skill, bool isByAds, bool isByCoin);
};

}  // namespace wf
