#include "screens/ScreenServices.h"

#include "engine/core/Log.h"

namespace wf {
namespace {
ScreenServices* registered = nullptr;

std::string LevelEvent(const char* name, int level, int sublevel) {
    return Str(name, "_", level, "_", sublevel);
}

const char* SkillName(Skill skill) {
    switch (skill) {
        case Skill::CAGE: return "CAGE";
        case Skill::HINT: return "HINT";
        case Skill::BOB: return "BOB";
        default: return "NONE";
    }
}
}  // namespace

ScreenServices& ScreenServices::Current() {
    if (registered) return *registered;
    static ScreenServices base;
    return base;
}

void ScreenServices::Set(ScreenServices* services) { registered = services; }

void ScreenServices::ShowRewardVideoAds(RewardCallback callback, const std::string& placement) {
    Log::Warning(Str("Rewarded video \"", placement, "\": no advert service, nothing is shown"));
    if (callback) callback(false, "NotReachable");
}

void ScreenServices::ShowInterstitialAds(std::function<void(bool)> callback, const std::string& /*placement*/) {
    if (callback) callback(false);
}

void ScreenServices::Report(const std::string& event) { Log::Info("FireEvent " + event); }

void ScreenServices::UseParrotHelpCatByBatLevel(int level, int sublevel) {
    Current().Report(LevelEvent("use_parrot_help_cat_by_bat_level", level, sublevel));
}
void ScreenServices::UseParrotHelpCatByThornLevel(int level, int sublevel) {
    Current().Report(LevelEvent("use_parrot_help_cat_by_thorn_level", level, sublevel));
}
void ScreenServices::UseParrotHelpAds(int level, int sublevel) {
    Current().Report(LevelEvent("use_parrot_help_ads", level, sublevel));
}
void ScreenServices::UseParrotHelpCoin(int level, int sublevel) {
    Current().Report(LevelEvent("use_parrot_help_coin", level, sublevel));
}
void ScreenServices::UseSkill(Skill skill, bool isByAds, bool isByCoin) {
    Current().Report(Str("use_skill_", SkillName(skill), isByAds ? "_ads" : "", isByCoin ? "_coin" : ""));
}

}  // namespace wf
