#pragma once
// The daily race against three simulated opponents, kept whole in the player record: the daily
// check that starts it, the player's and the opponents' steps on each won level, its end at 200
// points or three hours after its start, the ranking, the reward and the claim. The race screen,
// the result screen and the level map show it; nothing here draws.
//
// Time is the game's wall clock (DateTimeText::NowUtc, which `--clock` sets) unless the caller
// gives its own. The player can move that clock: a start that lies ahead of it is brought back to
// now, so a race never ends before it started and never outlasts three hours of the clock; once a
// race is over its counts stand still until it is closed; and its boosters are paid once, because
// their payment is written down before they are added and forgotten only when a new race starts.

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "player/CaseEvent.h"
#include "player/DateTimeText.h"
#include "race/BotEventCatRace.h"
#include "race/RankInfor.h"

namespace wf {

struct RacingAvatarConfig;
struct RacingSkillConfig;
struct SkillInfor;
class UserDataService;

class CatRace {
public:
    using Clock = std::function<DateTime()>;

    static constexpr std::chrono::hours Length{3};
    static constexpr float FinishCount = 200;
    static constexpr float PlayerStep = 5;
    // The player's name tag on the race screen hides from this lane position on.
    static constexpr float NameTagHidesAt = 0.7f;
    // Preference key: the booster id paid to the winner of the current race; absent until then.
    static constexpr const char* RewardPaidKey = "RACE_REWARD_PAID";

    // Over the loaded record of users; repairs what a damaged record holds (see Validate).
    CatRace(UserDataService& users, const RacingAvatarConfig& avatars, const RacingSkillConfig& boosters,
            Clock clock = &DateTimeText::NowUtc);

    // What a won level started.
    enum class Started { None, FirstRace, DailyRace };

    // A won level, as the result screen counts it: while a race runs and is not over, the player's
    // 5 points (up to 200) and the opponents' steps; with no race, one more win in a row; then the
    // daily check; saved. beforeFirstRace runs just before the very first race starts (the tutorial).
    Started OnLevelWon(const std::function<void()>& beforeFirstRace = {});
    // A lost level ends the run of wins.
    void OnLevelLost();

    // Starts a race now: opponents' avatars and strengths drawn, every count at 0; saved.
    void StartEvent();
    // The opponents' steps of one won level of the player.
    void UpdateCount();

    bool IsRunning() const;
    // A running race at or past three hours, or with a count of 200 or more.
    bool IsOver() const;
    // Time left, between 0 and three hours.
    std::chrono::milliseconds Remaining() const;
    // "hh:mm:ss" of the time left; blank once none is left.
    std::string CountdownText() const { return CountdownText(Remaining()); }
    static std::string CountdownText(std::chrono::milliseconds remaining);
    // A count's place on its lane, 0 to 1.
    static float Lane(float count);

    // Opponents 1, 2, 3, then the player, with their avatars and counts.
    std::vector<RankInfor> ListRankInfors() const;
    // Highest first; on equal points the earlier line stays ahead (opponents before the player).
    static void SortRanking(std::vector<RankInfor>& list);

    struct Outcome {
        bool IsWin = false;
        bool ByCount = false;               // the player won by reaching exactly 200
        std::vector<RankInfor> Ranking;     // sorted
        const SkillInfor* Reward = nullptr; // on a win: the booster kind paid, two of them
    };
    // The end of an over race, each time its screen shows it; a win pays two boosters of a random
    // kind, once per race.
    Outcome EndEvent();
    // Pays the claim of a won race (50, or 100 after the video) and closes the race; false and
    // nothing paid unless an over race the player won is open.
    bool Claim(int coins);
    // Closes a lost race.
    void CloseLost();

    // Puts right what a damaged or old record holds: a running race whose start does not read is
    // reset, a start ahead of the clock is brought to now, a negative count is 0, an avatar the
    // table lacks is the table's first. Each with a log line; coins and levels are never touched.
    void Validate();

    // Opponents' strengths of a race of that case from two coin flips (1, 2, 3 in order).
    static std::array<BotType, 3> BotTypesFor(CaseEvent raceCase, bool a, bool b);

    std::array<BotEventCatRace, 3> Bots;

private:
    Started DailyCheck(const std::function<void()>& beforeFirstRace);
    void ResetCounts();
    DateTime Start() const;

    UserDataService& users_;
    const RacingAvatarConfig& avatars_;
    const RacingSkillConfig& boosters_;
    Clock clock_;
};

}  // namespace wf
