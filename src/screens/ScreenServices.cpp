/*
 * Routes the screens' advert, remote switch and analytics calls through one replaceable object.
 * Current picks the registered object or a built-in one, whose virtual methods forward to the
 * managers. The static analytics methods go through Current as well and hand Report a name and a
 * function that does the sending.
 */
#include "screens/ScreenServices.h"

#include "services/ads/AdsManager.h"
#include "services/analytics/FireEventManager.h"
#include "services/config/FirebaseConfig.h"
#include "services/config/FirebaseManager.h"

namespace wf {
namespace {
// Not owned: whoever registered the object must clear it with Set(nullptr) before destroying it.
ScreenServices* registered = nullptr;
}  // namespace

ScreenServices& ScreenServices::Current() {
    if (registered) return *registered;
    // Built on the first call that finds nothing registered, then kept for the rest of the
    // program.
    static ScreenServices base;
    return base;
}

// Takes effect at the next call of Current; a reference obtained earlier still points to the
// former object.
void ScreenServices::Set(ScreenServices* services) { registered = services; }

// These forwards use the manager's instance directly, so it must exist before the first advert
// call.
void ScreenServices::ShowRewardVideoAds(RewardCallback callback, const std::string& placement) {
    AdsManager::Instance()->ShowRewardVideoAds(std::move(callback), placement);
}

void ScreenServices::ShowInterstitialAds(std::function<void(bool)> callback, const std::string& placement) {
    AdsManager::Instance()->ShowInterstitialAds(std::move(callback), placement);
}

bool ScreenServices::CheckAdsTime() { return AdsManager::Instance()->CheckAdsTime(); }
void ScreenServices::ShowMREC() { AdsManager::Instance()->ShowMREC(); }
void ScreenServices::HideMREC(bool showCollapAds) { AdsManager::Instance()->HideMREC(showCollapAds); }

// The configuration is parsed again on each call and nothing is kept here, so callers in a
// frequent loop should hold on to the result.
int ScreenServices::AB_inter_start_level() const {
    return FirebaseManager::Instance()->ParseConfig<FirebaseConfig>().AB_inter_start_level;
}

bool ScreenServices::IsReviewing() const {
    return FirebaseManager::Instance()->ParseConfig<FirebaseConfig>().IsReviewing;
}

// Nothing reaches FireEventManager until Report runs the function it is given. A replacement that
// only notes the name therefore sends no event.
void ScreenServices::X2CoinEndgame() { Current().Report("X2CoinEndgame", [] { FireEventManager::X2CoinEndgame(); }); }
void ScreenServices::X3CoinEndgame() { Current().Report("X3CoinEndgame", [] { FireEventManager::X3CoinEndgame(); }); }
void ScreenServices::X5CoinEndgame() { Current().Report("X5CoinEndgame", [] { FireEventManager::X5CoinEndgame(); }); }
void ScreenServices::ReChallenge() { Current().Report("ReChallenge", [] { FireEventManager::ReChallenge(); }); }
void ScreenServices::BonusTime() { Current().Report("BonusTime", [] { FireEventManager::BonusTime(); }); }
// The arguments are captured by copy, so the function stays valid even if a Report override keeps
// it and runs it after this call has returned.
void ScreenServices::Use_last_chance(int l, int s) {
    Current().Report("Use_last_chance", [=] { FireEventManager::Use_last_chance(l, s); });
}
void ScreenServices::UseParrotHelpCatByBatLevel(int l, int s) {
    Current().Report("UseParrotHelpCatByBatLevel", [=] { FireEventManager::UseParrotHelpCatByBatLevel(l, s); });
}
void ScreenServices::UseParrotHelpCatByThornLevel(int l, int s) {
    Current().Report("UseParrotHelpCatByThornLevel", [=] { FireEventManager::UseParrotHelpCatByThornLevel(l, s); });
}
void ScreenServices::UseParrotHelpAds(int l, int s) {
    Current().Report("UseParrotHelpAds", [=] { FireEventManager::UseParrotHelpAds(l, s); });
}
void ScreenServices::UseParrotHelpCoin(int l, int s) {
    Current().Report("UseParrotHelpCoin", [=] { FireEventManager::UseParrotHelpCoin(l, s); });
}
void ScreenServices::UseSkill(Skill skill, bool isByAds, bool isByCoin) {
    Current().Report("UseSkill", [=] { FireEventManager::UseSkill(skill, isByAds, isByCoin); });
}

}  // namespace wf
