/*
 * Fills a player record with its starting values, turns it into JSON and back, and repairs what
 * was read. Writing and reading walk the same VisitFields list, so a field added there is both
 * stored and loaded. Reading ends in Validate, which corrects the fields in place and adds one
 * line of text per correction to the caller's problems list; a bad value is therefore reported and
 * replaced, and the rest of the record is kept.
 */
#include "player/UserData.h"

#include <limits>

#include "engine/core/Log.h"

namespace wf {

// SetDefault comes last and assigns some of these fields again with the same values. The user
// name, avatars, event times and last-chance switch are not touched by it, so they get their
// starting values here.
UserData::UserData() {
    CurrentLevel = 1;
    CurrentLevelFake = 1;
    EnableMusic = EnableSound = EnableHaptic = true;
    ListSkill.clear();
    IsUseLastChance = true;
    UserName = "";
    SaveStartTimeEvent = "03:00:00";
    CheckTimeEvent = "03:00:00";
    avtUser = "vex";
    avtBot1 = "spider";
    avtBot2 = "bob";
    avtBot3 = "dog";
    SetDefault();
}

void UserData::SetDefault() {
    EnableMusic = EnableSound = EnableHaptic = true;
    CurrentLevel = 1;
    SubLevel = 0;
    CurrentCoin = 50;
    LastCoinAdd = 0;
    ListSkill = {};
    isActiveEventCatRace = false;
    isActiveEventCRToDay = false;
    isVoteRating = false;
    isShowRatingFirstTime = false;
    IsMaxLevel = false;
}

nlohmann::ordered_json UserData::ToJson() const {
    JsonFieldWriter writer;
    VisitFields(*this, writer);
    // json is a member of the local writer, so a plain return would copy the whole object; the
    // move avoids that.
    return std::move(writer.json);
}

void UserData::ReadJson(const nlohmann::json& json, std::vector<std::string>& problems) {
    JsonFieldReader reader(json);
    VisitFields(*this, reader);
    // Problems the caller already collected stay in front, then come those of the reader, then
    // those of Validate, which has to see the fields after they are filled.
    problems.insert(problems.end(), reader.problems.begin(), reader.problems.end());
    Validate(problems);
}

namespace {
template <class T>
void Bound(const char* name, T& v, T lo, T hi, std::vector<std::string>& problems) {
    // Both limits are legal values. The message is built before v changes, so it shows the value
    // that was found: a CurrentLevel of 0 is reported as 0 and becomes 1.
    if (v < lo) {
        problems.push_back(Str(name, " ", v, " is below ", lo, "; set to ", lo));
        v = lo;
    } else if (v > hi) {
        problems.push_back(Str(name, " ", v, " is above ", hi, "; set to ", hi));
        v = hi;
    }
}

template <class E>
void Known(const char* name, E& v, int lo, int hi, E fallback, const char* what, std::vector<std::string>& problems) {
    // The test is a plain number range, so it fits only enums whose values run from lo to hi
    // without gaps. A new enumerator needs a higher hi in Validate, or records holding it are
    // reset to the fallback.
    const int n = static_cast<int>(v);
    if (n >= lo && n <= hi) return;
    problems.push_back(Str(name, " ", n, " is no ", what, "; set to ", static_cast<int>(fallback)));
    v = fallback;
}
}  // namespace

void UserData::Validate(std::vector<std::string>& problems) {
    // No int is above this, so for the fields that use it only the floor of 0 can take effect.
    constexpr int kNoCeiling = std::numeric_limits<int>::max();
    Bound("CurrentLevel", CurrentLevel, 1, kMaxLevel, problems);
    // 0 or less means no replay; only a replay beyond any level is wrong.
    Bound("CurrentLevelFake", CurrentLevelFake, std::numeric_limits<int>::min(), kMaxLevel, problems);
    Bound("SubLevel", SubLevel, 0, kNoCeiling, problems);
    Bound("SubLevelFake", SubLevelFake, 0, kNoCeiling, problems);
    Bound("CurrentCoin", CurrentCoin, 0, kNoCeiling, problems);
    Bound("consecutiveWins", consecutiveWins, 0, kNoCeiling, problems);

    std::string dropped;
    int droppedCount = 0;
    // Repeated boosters stay, since each entry counts as one owned booster. The rejected numbers
    // are gathered into one text, with a comma before each but the first, so many bad entries
    // still give a single problem line.
    std::erase_if(ListSkill, [&](Skill s) {
        if (s == Skill::CAGE || s == Skill::HINT || s == Skill::BOB) return false;
        dropped += Str(droppedCount++ ? ", " : "", static_cast<int>(s));
        return true;
    });
    if (droppedCount)
        problems.push_back(Str("ListSkill holds ", droppedCount, droppedCount == 1 ? " entry" : " entries",
                               " that are no booster (", dropped, "); left out"));

    Known("myCaseEvent", myCaseEvent, 0, 2, CaseEvent::CaseEasy, "race case", problems);
    Known("typeBot1", typeBot1, 0, 3, BotType::BotEasy, "opponent strength", problems);
    Known("typeBot2", typeBot2, 0, 3, BotType::BotEasy, "opponent strength", problems);
    Known("typeBot3", typeBot3, 0, 3, BotType::BotEasy, "opponent strength", problems);

    // Only the player's count has a ceiling: 250 becomes 200, while an opponent's 250 stays.
    constexpr float kNoLimit = std::numeric_limits<float>::max();
    Bound("countEventToUser", countEventToUser, 0.0f, kRaceFinish, problems);
    Bound("countEventBot1", countEventBot1, 0.0f, kNoLimit, problems);
    Bound("countEventBot2", countEventBot2, 0.0f, kNoLimit, problems);
    Bound("countEventBot3", countEventBot3, 0.0f, kNoLimit, problems);
}

}  // namespace wf
