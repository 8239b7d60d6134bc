/*
 * Carries out the game's changes to the player record and keeps a few values outside it in the
 * preference store. Record operations go through Record(), which yields the loaded record or a
 * temporary one, and change memory only. The unlock switches and day counters follow another path:
 * each has a preference key and an optional cache that is filled on first use, and writing a
 * switch or a first date saves the store at once.
 */
#include "player/UserDataService.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "player/PlayerPrefKeys.h"

namespace wf {
namespace {
// The clamp happens while the value is still a long long; narrowing first would already have lost
// the overflow. Callers must therefore widen before they add or subtract.
int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

wf::UserData& UserDataService::Record() const {
    if (userData) return *userData;
    // The temporary record is made once and then reused, so the error appears on the first early
    // call and not on the following ones. It is mutable because const getters come through here
    // too. Once userData is set it takes over, and nothing is copied across.
    if (!scratch_) {
        Log::Error("UserDataService: the player record was used before Init; the change will not be kept");
        scratch_ = std::make_unique<wf::UserData>();
    }
    return *scratch_;
}

void UserDataService::PlusCoin(int getCoinCollect) {
    auto& r = Record();
    r.CurrentCoin = Saturate(static_cast<long long>(r.CurrentCoin) + getCoinCollect);
    // Holds the amount asked for, even when the balance stopped at INT_MAX and grew by less.
    r.LastCoinAdd = getCoinCollect;
    Log::Info(Str("Plus coin ", r.CurrentCoin));
}

void UserDataService::MinusCoin(int minuteCoinCollect) {
    auto& r = Record();
    // With 30 coins, taking 50 leaves 0, while LastCoinAdd becomes -50 and not -30. The negation
    // is done in long long because -INT_MIN does not fit an int.
    r.CurrentCoin = std::max(0, Saturate(static_cast<long long>(r.CurrentCoin) - minuteCoinCollect));
    r.LastCoinAdd = Saturate(-static_cast<long long>(minuteCoinCollect));
}

void UserDataService::SetNextLevel() { SetNextLevel(maxLevelSource_ ? maxLevelSource_() : INT_MAX); }

void UserDataService::SetNextLevel(int maxLevel) {
    auto& r = Record();
    // Past the limit only the sub-level starts over. With maxLevel 10, a player on 10 still moves
    // to 11 and then stays there.
    if (r.CurrentLevel > maxLevel) {
        r.SubLevel = 0;
        return;
    }
    Log::Error("---> Set next level");
    r.SubLevel = 0;
    // A replay of an older level moves the replay forward and leaves the player's own level alone:
    // replay 3 with level 8 becomes replay 4, level still 8.
    if (r.CurrentLevelFake >= 1 && r.CurrentLevelFake < r.CurrentLevel) {
        r.CurrentLevelFake += 1;
        Log::Info(Str("fakelevel:", r.CurrentLevelFake));
        return;
    }
    const bool fakeAhead = r.CurrentLevelFake > r.CurrentLevel;
    r.CurrentLevel += 1;
    // A replay number ahead of the player's level is pulled back to the new level: replay 12 with
    // level 8 ends as 9 and 9. A replay number of 0 or less stays as it is.
    if (fakeAhead) r.CurrentLevelFake = r.CurrentLevel;
}

void UserDataService::SetNextSubLevel() {
    Record().SubLevel += 1;
    Log::Info("---> Set next sublevel");
}

void UserDataService::ResetSubLevel() { Record().SubLevel = 0; }

void UserDataService::AddSkill(Skill skill, int count) {
    auto& list = Record().ListSkill;
    for (int i = 0; i < count; ++i) list.push_back(skill);
}

void UserDataService::ReMoveSkill(Skill skill) {
    auto& list = Record().ListSkill;
    // Erases the first match only; further entries of the same booster remain owned. The end check
    // matters because erasing end() is undefined.
    if (auto it = std::find(list.begin(), list.end(), skill); it != list.end()) list.erase(it);
}

int UserDataService::CountSkillValid(Skill skill) const {
    const auto& list = Record().ListSkill;
    return static_cast<int>(std::count(list.begin(), list.end(), skill));
}

bool UserDataService::ReadFlag(const char* key, std::optional<bool>& cache) {
    // A missing key counts as 0, so the switch starts off, and any stored number but 1 also reads
    // as off. After this the cache answers, so a change made to the key elsewhere goes unnoticed.
    if (!cache) cache = PlayerPrefsHelper::GetInt(key, 0) == 1;
    return *cache;
}

void UserDataService::WriteFlag(const char* key, std::optional<bool>& cache, bool value) {
    // The cache is set along with the key, so the next read returns the new value without asking
    // the store.
    cache = value;
    PlayerPrefsHelper::SetInt(key, value ? 1 : 0);
    PlayerPrefsHelper::Save();
}

// Each switch has one key and one cache, and its getter and setter must name the same pair, or a
// written value would not be the one read back.
bool UserDataService::IsSkill_CAGE_Unlocked() { return ReadFlag(PlayerPrefKeys::SkillCAGE_UNLOCKED, isSkill_CAGE_Unlocked); }
bool UserDataService::IsSkill_HINT_Unlocked() { return ReadFlag(PlayerPrefKeys::SkillHINT_UNLOCKED, isSkill_HINT_Unlocked); }
bool UserDataService::IsSkill_BOB_Unlocked() { return ReadFlag(PlayerPrefKeys::SkillBOB_UNLOCKED, isSkill_BOB_Unlocked); }
bool UserDataService::IsFirstShowEventCatRace() {
    return ReadFlag(PlayerPrefKeys::IsFirstShowEventCatRace, isFirstShowEventCatrace);
}
void UserDataService::SetIsSkill_CAGE_Unlocked(bool value) {
    WriteFlag(PlayerPrefKeys::SkillCAGE_UNLOCKED, isSkill_CAGE_Unlocked, value);
}
void UserDataService::SetIsSkill_HINT_Unlocked(bool value) {
    WriteFlag(PlayerPrefKeys::SkillHINT_UNLOCKED, isSkill_HINT_Unlocked, value);
}
void UserDataService::SetIsSkill_BOB_Unlocked(bool value) {
    WriteFlag(PlayerPrefKeys::SkillBOB_UNLOCKED, isSkill_BOB_Unlocked, value);
}
void UserDataService::SetIsFirstShowEventCatRace(bool value) {
    WriteFlag(PlayerPrefKeys::IsFirstShowEventCatRace, isFirstShowEventCatrace, value);
}

double UserDataService::DayCounter(const char* key, std::optional<DateTime>& cache, const char* label) {
    const DateTime now = DateTimeText::NowUtc();
    // With no stored date, counting starts at this moment. The cache gets the same now that is
    // subtracted below, so this call returns exactly 0.
    if (!PlayerPrefsHelper::HasKey(key)) {
        cache = now;
        PlayerPrefsHelper::SetString(key, DateTimeText::ShortDateUtc(now));
        PlayerPrefsHelper::Save();
    }
    if (!cache) {
        const std::string text = PlayerPrefsHelper::GetString(key, DateTimeText::ShortDateUtc(now));
        if (auto date = DateTimeText::ParseUtc(text)) {
            cache = *date;
        } else {
            // Counting from today is the mildest reading of a date we cannot read.
            Log::Error(Str("Preference \"", key, "\" holds \"", text, "\", which is not a date; counting from now"));
            // Only the cache is set; the unreadable text stays under its key.
            cache = now;
        }
    }
    // A period of 86400 seconds gives days as a fraction: 36 hours are 1.5.
    const double days = std::chrono::duration<double, std::ratio<86400>>(now - *cache).count();
    Log::Info(Str(label, days));
    return days;
}

double UserDataService::DayUserPlayed() { return DayCounter(DAY_USER_PLAYED, dateUserLogined, "====> DayUserPlayed:: "); }

double UserDataService::DayShowRating() {
    // Returning before DayCounter also means that no reference date is recorded while the flag is
    // set.
    if (isShowRating) return 0;
    return DayCounter(DAY_USER_RATING, dateShowRating, "====> DayUserRating:: ");
}

// The stored date is not changed, so a later run counts from that one again.
void UserDataService::ResetDayShowRating() { dateShowRating = DateTimeText::NowUtc(); }

// A newly built record has the minimum date in eventStartTime, so run this once SaveStartTimeEvent
// holds its text and before the start time is used.
void UserDataService::RefreshEventStartTime() {
    auto& r = Record();
    if (auto start = DateTimeText::Parse(r.SaveStartTimeEvent))
        r.eventStartTime = *start;
    else
        Log::Error(Str("SaveStartTimeEvent \"", r.SaveStartTimeEvent, "\" of the player record is not a date-time"));
}

}  // namespace wf
