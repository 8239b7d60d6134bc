#pragma once
// The player record's service: loads and saves the record (see UserDataServiceBase), wraps it in
// the game's operations (coins, levels, boosters) and one accessor per field, and keeps the
// run-time flags that are never stored. None of the operations saves by itself: callers Save(true)
// where a change must reach storage at once, or SetDirty.

#include <functional>
#include <optional>
#include <string>

#include "framework/storage/UserDataServiceBase.h"
#include "player/UserData.h"

namespace wf {

class UserDataService : public UserDataServiceBase<wf::UserData, UserDataService> {
public:
    static constexpr const char* kTypeName = "UserDataService";
    static constexpr const char* DAY_USER_PLAYED = "DAY_USER_PLAYED";
    static constexpr const char* DAY_USER_RATING = "DAY_USER_RATING";

    // Where SetNextLevel learns the catalogue's highest level; unset means no limit.
    void SetMaxLevelSource(std::function<int()> source) { maxLevelSource_ = std::move(source); }

    int CurrentCoin() const { return Record().CurrentCoin; }
    // Adds n coins (the balance saturates instead of overflowing); LastCoinAdd = n.
    void PlusCoin(int getCoinCollect);
    // Takes n coins; the balance never goes below 0; LastCoinAdd = -n.
    void MinusCoin(int minuteCoinCollect);

    // After the last sub-level of a level is won: the next level, or the next old level of a replay.
    void SetNextLevel();
    void SetNextLevel(int maxLevel);
    void SetNextSubLevel();
    void ResetSubLevel();

    // Appends count entries of skill (none for count <= 0).
    void AddSkill(Skill skill, int count);
    // Removes one entry of skill when there is one.
    void ReMoveSkill(Skill skill);
    int CountSkillValid(Skill skill) const;

    // The booster unlock and first-race switches, read once from their keys then cached; setting
    // one writes it and flushes the store at once.
    bool IsSkill_CAGE_Unlocked();
    bool IsSkill_HINT_Unlocked();
    bool IsSkill_BOB_Unlocked();
    bool IsFirstShowEventCatRace();
    void SetIsSkill_CAGE_Unlocked(bool value);
    void SetIsSkill_HINT_Unlocked(bool value);
    void SetIsSkill_BOB_Unlocked(bool value);
    void SetIsFirstShowEventCatRace(bool value);

    // Days (with fraction) since the first launch; the first read records today.
    double DayUserPlayed();
    // Days counted from the rating reference date; 0 while isShowRating.
    double DayShowRating();
    // Counts rating days from now on, in memory only.
    void ResetDayShowRating();

    // eventStartTime = SaveStartTimeEvent read back (an unreadable text is logged, the value kept).
    void RefreshEventStartTime();

    // Field accessors.
    int CurrentLevelFake() const { return Record().CurrentLevelFake; }
    void SetCurrentLevelFake(int v) { Record().CurrentLevelFake = v; }
    int CurrentLevel() const { return Record().CurrentLevel; }
    // The level being played: a replay picked on the level map, else the player's own level.
    int LevelPlayed() const { return CurrentLevelFake() > 0 ? CurrentLevelFake() : CurrentLevel(); }
    void SetCurrentLevel(int v) { Record().CurrentLevel = v; }
    int SubLevel() const { return Record().SubLevel; }
    void SetSubLevel(int v) { Record().SubLevel = v; }
    bool isActiveEventCatRace() const { return Record().isActiveEventCatRace; }
    void SetIsActiveEventCatRace(bool v) { Record().isActiveEventCatRace = v; }
    bool isActiveEventCRToDay() const { return Record().isActiveEventCRToDay; }
    void SetIsActiveEventCRToDay(bool v) { Record().isActiveEventCRToDay = v; }
    bool isUseLastChance() const { return Record().IsUseLastChance; }
    void SetIsUseLastChance(bool v) { Record().IsUseLastChance = v; }
    bool IsLastChanePopup() const { return Record().IsLastChanePopup; }
    void SetIsLastChanePopup(bool v) { Record().IsLastChanePopup = v; }
    const std::string& UserName() const { return Record().UserName; }
    void SetUserName(std::string v) { Record().UserName = std::move(v); }
    DateTime eventStartTime() const { return Record().eventStartTime; }
    void SetEventStartTime(DateTime v) { Record().eventStartTime = v; }
    const std::string& SaveStartTimeEvent() const { return Record().SaveStartTimeEvent; }
    void SetSaveStartTimeEvent(std::string v) { Record().SaveStartTimeEvent = std::move(v); }
    const std::string& CheckTimeEvent() const { return Record().CheckTimeEvent; }
    void SetCheckTimeEvent(std::string v) { Record().CheckTimeEvent = std::move(v); }
    CaseEvent myCaseEvent() const { return Record().myCaseEvent; }
    void SetMyCaseEvent(CaseEvent v) { Record().myCaseEvent = v; }
    BotType typeBot1() const { return Record().typeBot1; }
    void SetTypeBot1(BotType v) { Record().typeBot1 = v; }
    BotType typeBot2() const { return Record().typeBot2; }
    void SetTypeBot2(BotType v) { Record().typeBot2 = v; }
    BotType typeBot3() const { return Record().typeBot3; }
    void SetTypeBot3(BotType v) { Record().typeBot3 = v; }
    int consecutiveWins() const { return Record().consecutiveWins; }
    void SetConsecutiveWins(int v) { Record().consecutiveWins = v; }
    float countEventToUser() const { return Record().countEventToUser; }
    void SetCountEventToUser(float v) { Record().countEventToUser = v; }
    float countEventBot1() const { return Record().countEventBot1; }
    void SetCountEventBot1(float v) { Record().countEventBot1 = v; }
    float countEventBot2() const { return Record().countEventBot2; }
    void SetCountEventBot2(float v) { Record().countEventBot2 = v; }
    float countEventBot3() const { return Record().countEventBot3; }
    void SetCountEventBot3(float v) { Record().countEventBot3 = v; }
    const std::string& avtUser() const { return Record().avtUser; }
    void SetAvtUser(std::string v) { Record().avtUser = std::move(v); }
    const std::string& avtBot1() const { return Record().avtBot1; }
    void SetAvtBot1(std::string v) { Record().avtBot1 = std::move(v); }
    const std::string& avtBot2() const { return Record().avtBot2; }
    void SetAvtBot2(std::string v) { Record().avtBot2 = std::move(v); }
    const std::string& avtBot3() const { return Record().avtBot3; }
    void SetAvtBot3(std::string v) { Record().avtBot3 = std::move(v); }
    bool IsLevelID() const { return _IsLevelID; }
    void SetIsLevelID(bool v) { _IsLevelID = v; }

    // Run-time state, never stored; reset only by a restart.
    bool isShowHint = false;
    bool isShowTutorialBuffBOB = false;
    bool isShowTutorialBuffCAGE = false;
    bool isLoseByThorn = false;
    bool isLoseByTrash = false;
    bool isShowRating = false;
    bool isShowingCage = false;
    bool isShowParrot_Bat = false;
    bool isShowParrot_Thorn = false;
    std::string buffInChestOpened;
    bool _IsLevelID = false;

private:
    // The record; before Init a scratch record (never stored) stands in, with an error line, so a
    // too-early caller cannot crash the game.
    wf::UserData& Record() const;
    bool ReadFlag(const char* key, std::optional<bool>& cache);
    void WriteFlag(const char* key, std::optional<bool>& cache, bool value);
    double DayCounter(const char* key, std::optional<DateTime>& cache, const char* label);

    std::optional<bool> isSkill_CAGE_Unlocked;
    std::optional<bool> isSkill_HINT_Unlocked;
    std::optional<bool> isSkill_BOB_Unlocked;
    std::optional<bool> isFirstShowEventCatrace;
    std::optional<DateTime> dateUserLogined;
    std::optional<DateTime> dateShowRating;
    std::function<int()> maxLevelSource_;
    mutable std::unique_ptr<wf::UserData> scratch_;
};

}  // namespace wf
