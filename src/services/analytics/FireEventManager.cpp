#include "services/analytics/FireEventManager.h"

#include <string>

#include "engine/core/Log.h"
#include "player/UserDataService.h"
#include "services/analytics/AnalyticService.h"

namespace wf {
namespace {

struct Progress {
    int level = 0;
    int subLevel = 0;
    bool firstDay = false;
};

// The player's level, sub-level and whether this is the day of the first launch.
Progress Current() {
    Progress p;
    if (UserDataService* user = UserDataService::Instance()) {
        p.level = user->CurrentLevel();
        p.subLevel = user->SubLevel();
        p.firstDay = user->DayUserPlayed() < 1;
    }
    return p;
}

void Send(const std::string& name, ANALYTIC_MODULE type) {
    AnalyticService::Instance()->LogEvent(name, nullptr, type);
}

constexpr ANALYTIC_MODULE kApp = ANALYTIC_MODULE::FIREBASE;
constexpr ANALYTIC_MODULE kAppAndAttribution = ANALYTIC_MODULE::FIREBASE_APPSFLYER;

// "level_{L}_{S}_{what}", preceded on the first day by the same name with "_d0".
void SendLevelEvent(const char* what) {
    const Progress p = Current();
    const std::string name = Str("level_", p.level, "_", p.subLevel, "_", what);
    if (p.firstDay) Send(name + "_d0", kAppAndAttribution);
    Send(name, kAppAndAttribution);
}

// The race and parrot families: prefix + "_level_" + level + "_" + sublevel.
void SendPlaceEvent(const char* prefix, int level, int sublevel) {
    Send(Str(prefix, "_level_", level, "_", sublevel), kApp);
}

const char* SkillWord(Skill skill) {
    switch (skill) {
        case Skill::HINT: return "hint";
        case Skill::CAGE: return "cage";
        case Skill::BOB: return "bob";
        default: return "";
    }
}

}  // namespace

void FireEventManager::LoadingCompleted() {
    Send(Current().firstDay ? "d0_loading_completed" : "loading_completed", kApp);
}

void FireEventManager::PlayGame() {
    Send("playgame", kAppAndAttribution);
    UserDataService* user = UserDataService::Instance();
    if (user && user->UserData() && user->UserData()->IsMaxLevel) Send("playgame_loop", kAppAndAttribution);
}

void FireEventManager::LevelStart() { SendLevelEvent("start"); }
void FireEventManager::LevelFailed() { SendLevelEvent("false"); }
void FireEventManager::LevelWin() { SendLevelEvent("win"); }
void FireEventManager::X2CoinEndgame() { Send("x2_coin_endgame", kAppAndAttribution); }
void FireEventManager::X3CoinEndgame() { Send("x3_coin_endgame", kAppAndAttribution); }
void FireEventManager::X5CoinEndgame() { Send("x5_coin_endgame", kAppAndAttribution); }
void FireEventManager::BonusTime() { Send("bonus_time", kAppAndAttribution); }
void FireEventManager::ReChallenge() { Send("re_challenge_ads", kAppAndAttribution); }
void FireEventManager::LocalPushNotificationReveived(int id) { Send(Str("local_push_", id), kApp); }
void FireEventManager::Rating(int start) { Send(Str("rating_star_", start), kApp); }

void FireEventManager::Time_out(int level, int sublevel) {
    Send(Str("time_out_", "level_", level, "_", sublevel), kApp);
}

void FireEventManager::ShowEventCatRace(int level, int sublevel) { SendPlaceEvent("Cat_race_impression", level, sublevel); }
void FireEventManager::WinRaceByCount(int level, int sublevel) { SendPlaceEvent("Cat_race_win_1st", level, sublevel); }
void FireEventManager::WinCatRaceByTimeOut(int level, int sublevel) {
    SendPlaceEvent("Cat_race_win_time_out", level, sublevel);
}
void FireEventManager::LoseCatRace(int level, int sublevel) { SendPlaceEvent("Cat_race_lose", level, sublevel); }
void FireEventManager::UseParrotHelpCatByThornLevel(int level, int sublevel) {
    SendPlaceEvent("Use_Parrot_help", level, sublevel);
}
void FireEventManager::UseParrotHelpCatByBatLevel(int level, int sublevel) {
    SendPlaceEvent("Use_Parrot_help", level, sublevel);
}
void FireEventManager::UseParrotHelpCoin(int level, int sublevel) { SendPlaceEvent("Use_parrot_help_Coin", level, sublevel); }
void FireEventManager::UseParrotHelpAds(int level, int sublevel) { SendPlaceEvent("Use_parrot_help_Ads", level, sublevel); }
void FireEventManager::Use_last_chance(int level, int sublevel) { SendPlaceEvent("Use_last_chance", level, sublevel); }

void FireEventManager::UseSkill(Skill skill, bool isByAds, bool isByCoin) {
    const Progress p = Current();
    const std::string name = Str("use_", SkillWord(skill), "_level", p.level, "_", p.subLevel);
    Send(name, kApp);
    if (isByAds) Send(name + "_by_reward_ads", kApp);
    if (isByCoin) Send(name + "_by_coin", kApp);
}

}  // namespace wf
