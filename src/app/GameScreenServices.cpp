#include "app/GameScreenServices.h"

#include <cstdio>

#include "app/GameService.h"
#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FireEventManager.h"

namespace wf {
namespace {

const FirebaseConfig& Remote() {
    static const FirebaseConfig defaults;
    GameService* service = GameService::Instance();
    return service ? service->FirebaseRemoteConfig : defaults;
}

// "name_L_S" as the screens build level events: true with L and S when text is prefix + "_L_S".
bool LevelOf(const std::string& text, const char* prefix, int& level, int& sublevel) {
    const std::string p = std::string(prefix) + "_";
    if (text.rfind(p, 0) != 0) return false;
    char tail = 0;
    return std::sscanf(text.c_str() + p.size(), "%d_%d%c", &level, &sublevel, &tail) == 2;
}

Skill SkillOf(const std::string& name) {
    if (name == "CAGE") return Skill::CAGE;
    if (name == "HINT") return Skill::HINT;
    if (name == "BOB") return Skill::BOB;
    return Skill::NONE;
}

}  // namespace

void GameScreenServices::Register() {
    static GameScreenServices services;
    ScreenServices::Set(&services);
}

void GameScreenServices::ShowRewardVideoAds(RewardCallback callback, const std::string& placement) {
    AdsManager::Instance()->ShowRewardVideoAds(std::move(callback), placement);
}

void GameScreenServices::ShowInterstitialAds(std::function<void(bool)> callback, const std::string& placement) {
    AdsManager::Instance()->ShowInterstitialAds(std::move(callback), placement);
}

bool GameScreenServices::CheckAdsTime() { return AdsManager::Instance()->CheckAdsTime(); }
void GameScreenServices::ShowMREC() { AdsManager::Instance()->ShowMREC(); }
void GameScreenServices::HideMREC(bool showCollapAds) { AdsManager::Instance()->HideMREC(showCollapAds); }
int GameScreenServices::AB_inter_start_level() const { return Remote().AB_inter_start_level; }
bool GameScreenServices::IsReviewing() const { return Remote().IsReviewing; }

void GameScreenServices::Report(const std::string& event) {
    int level = 0, sublevel = 0;
    if (event == "X2CoinEndgame") return FireEventManager::X2CoinEndgame();
    if (event == "X3CoinEndgame") return FireEventManager::X3CoinEndgame();
    if (event == "X5CoinEndgame") return FireEventManager::X5CoinEndgame();
    if (event == "ReChallenge") return FireEventManager::ReChallenge();
    if (event == "BonusTime") return FireEventManager::BonusTime();
    if (LevelOf(event, "use_parrot_help_cat_by_bat_level", level, sublevel))
        return FireEventManager::UseParrotHelpCatByBatLevel(level, sublevel);
    if (LevelOf(event, "use_parrot_help_cat_by_thorn_level", level, sublevel))
        return FireEventManager::UseParrotHelpCatByThornLevel(level, sublevel);
    if (LevelOf(event, "use_parrot_help_ads", level, sublevel)) return FireEventManager::UseParrotHelpAds(level, sublevel);
    if (LevelOf(event, "use_parrot_help_coin", level, sublevel))
        return FireEventManager::UseParrotHelpCoin(level, sublevel);
    if (event.rfind("use_skill_", 0) == 0) {
        // "use_skill_<KIND>[_ads][_coin]"
        std::string rest = event.substr(10);
        const bool byCoin = rest.ends_with("_coin");
        if (byCoin) rest.resize(rest.size() - 5);
        const bool byAds = rest.ends_with("_ads");
        if (byAds) rest.resize(rest.size() - 4);
        return FireEventManager::UseSkill(SkillOf(rest), byAds, byCoin);
    }
    Log::Warning(Str("FireEvent ", event, ": no analytics event is named for it"));
}

}  // namespace wf
