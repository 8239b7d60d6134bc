/*
 * Turns game moments into named analytics events. A public method picks a name builder, a text and
 * a module, takes level and sub-level from Current() or from its caller where the name needs them,
 * and goes through Raise to AnalyticService. The builder runs later on the delivery thread and
 * appends one or more names, so all it needs must fit in the captured text, two numbers and flags.
 * Nothing is kept here between calls.
 */
#include "services/analytics/FireEventManager.h"

#include <string>

#include "engine/core/Log.h"
#include "player/UserDataService.h"
#include "services/analytics/AnalyticService.h"

namespace wf {
namespace {

// These defaults stay when there is no user service: level events then carry 0 and 0 and get no
// "_d0" name.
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

constexpr ANALYTIC_MODULE kApp = ANALYTIC_MODULE::FIREBASE;
constexpr ANALYTIC_MODULE kAppAndAttribution = ANALYTIC_MODULE::FIREBASE_APPSFLYER;

// The names are built on the delivery thread from what the call captured (EventCall): the frame
// pays only for the capture.
constexpr uint8_t kFirstDay = 1, kByAds = 2, kByCoin = 4;

// Every text passed here is a string literal, which lives as long as the program, so a builder can
// read it however late it runs.
void Raise(EventCall::NameBuilder names, ANALYTIC_MODULE type, const char* text, int a = 0, int b = 0,
           uint8_t flags = 0) {
    AnalyticService::Instance()->Raise(names, type, text, a, b, flags);
}

// A fixed name.
void FixedName(const EventCall& call, std::vector<std::string>& names) { names.emplace_back(call.text()); }
void Send(const char* name, ANALYTIC_MODULE type) { Raise(&FixedName, type, name); }

// "level_{L}_{S}_{what}", preceded on the first day by the same name with "_d0".
void LevelNames(const EventCall& call, std::vector<std::string>& names) {
    std::string name = Str("level_", call.a(), "_", call.b(), "_", call.text());
    // This copy must be made before name is moved away by the next push. Level 3, sub-level 2 and
    // "win" give "level_3_2_win_d0" and then "level_3_2_win"; later days give just the second.
    if (call.flags() & kFirstDay) names.push_back(name + "_d0");
    names.push_back(std::move(name));
}
void SendLevelEvent(const char* what) {
    // Progress is read at the call, so a level change before delivery does not alter the name.
    const Progress p = Current();
    Raise(&LevelNames, kAppAndAttribution, what, p.level, p.subLevel, p.firstDay ? kFirstDay : 0);
}

// The race and parrot families: prefix + "_level_" + level + "_" + sublevel.
void PlaceNames(const EventCall& call, std::vector<std::string>& names) {
    // For example, "Cat_race_lose" with 4 and 1 becomes "Cat_race_lose_level_4_1".
    names.push_back(Str(call.text(), "_level_", call.a(), "_", call.b()));
}
void SendPlaceEvent(const char* prefix, int level, int sublevel) { Raise(&PlaceNames, kApp, prefix, level, sublevel); }

// prefix + a number.
void NumberedName(const EventCall& call, std::vector<std::string>& names) { names.push_back(Str(call.text(), call.a())); }

// "use_{skill}_level{L}_{S}", then the same with "_by_reward_ads" and with "_by_coin" as they apply.
void SkillNames(const EventCall& call, std::vector<std::string>& names) {
    const std::string name = Str("use_", call.text(), "_level", call.a(), "_", call.b());
    names.push_back(name);
    // The two flags are tested independently: bob at level 7, sub-level 1 with both set gives
    // "use_bob_level7_1", then that name with "_by_reward_ads", then with "_by_coin".
    if (call.flags() & kByAds) names.push_back(name + "_by_reward_ads");
    if (call.flags() & kByCoin) names.push_back(name + "_by_coin");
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
    // On the first day the "d0_" name replaces the plain one, unlike the level events, which send
    // both.
    Send(Current().firstDay ? "d0_loading_completed" : "loading_completed", kApp);
}

void FireEventManager::PlayGame() {
    Send("playgame", kAppAndAttribution);
    UserDataService* user = UserDataService::Instance();
    // Sent in addition to "playgame"; a missing service or record counts as IsMaxLevel being
    // false.
    if (user && user->UserData() && user->UserData()->IsMaxLevel) Send("playgame_loop", kAppAndAttribution);
}

void FireEventManager::LevelStart() { SendLevelEvent("start"); }
// The reported word for a failed level is "false", as in "level_3_2_false".
void FireEventManager::LevelFailed() { SendLevelEvent("false"); }
void FireEventManager::LevelWin() { SendLevelEvent("win"); }
void FireEventManager::X2CoinEndgame() { Send("x2_coin_endgame", kAppAndAttribution); }
void FireEventManager::X3CoinEndgame() { Send("x3_coin_endgame", kAppAndAttribution); }
void FireEventManager::X5CoinEndgame() { Send("x5_coin_endgame", kAppAndAttribution); }
void FireEventManager::BonusTime() { Send("bonus_time", kAppAndAttribution); }
void FireEventManager::ReChallenge() { Send("re_challenge_ads", kAppAndAttribution); }
// The id becomes part of the name, so id 12 is reported as "local_push_12".
void FireEventManager::LocalPushNotificationReveived(int id) { Raise(&NumberedName, kApp, "local_push_", id); }
void FireEventManager::Rating(int start) { Raise(&NumberedName, kApp, "rating_star_", start); }

// "time_out_" "level_" {level} "_" {sublevel}: the place form with the prefix "time_out".
void FireEventManager::Time_out(int level, int sublevel) { SendPlaceEvent("time_out", level, sublevel); }

void FireEventManager::ShowEventCatRace(int level, int sublevel) { SendPlaceEvent("Cat_race_impression", level, sublevel); }
void FireEventManager::WinRaceByCount(int level, int sublevel) { SendPlaceEvent("Cat_race_win_1st", level, sublevel); }
void FireEventManager::WinCatRaceByTimeOut(int level, int sublevel) {
    SendPlaceEvent("Cat_race_win_time_out", level, sublevel);
}
void FireEventManager::LoseCatRace(int level, int sublevel) { SendPlaceEvent("Cat_race_lose", level, sublevel); }
// Uses the same prefix as the bat variant below, so both raise the same event name for the same
// level.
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
    // Only the two level numbers are used from here: skill events have no first-day form.
    const Progress p = Current();
    Raise(&SkillNames, kApp, SkillWord(skill), p.level, p.subLevel,
          static_cast<uint8_t>((isByAds ? kByAds : 0) | (isByCoin ? kByCoin : 0)));
}

}  // namespace wf
