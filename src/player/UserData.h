#pragma once
// The player record: everything of the player that survives from one run to the next. Stored as
// one JSON object whose members are the fields below, by these names and in this order (the
// stored form of earlier builds). eventStartTime is rebuilt from SaveStartTimeEvent, never stored.

#include <string>
#include <vector>

#include "framework/storage/JsonFields.h"
#include "framework/storage/UserDataBase.h"
#include "player/BotType.h"
#include "player/CaseEvent.h"
#include "player/DateTimeText.h"
#include "player/Skill.h"

namespace wf {

class UserData : public UserDataBase {
public:
    UserData();
    // The new player's values of progress, coins, boosters, toggles and race switches.
    void SetDefault();

    nlohmann::ordered_json ToJson() const override;
    void ReadJson(const nlohmann::json& json, std::vector<std::string>& problems) override;
    // The level reached: it only goes up in play.
    long long Progress() const override { return CurrentLevel; }

    // The highest level a record may hold: levels past the catalogue are legal (each plays a
    // random one), but not beyond what --level takes.
    static constexpr int kMaxLevel = 1000000;
    // Points that end a race; the player's count never passes them.
    static constexpr float kRaceFinish = 200;

    // The stored fields in their stored order; v(name, field) for each.
private:
    // Puts values no run of the game could have written back in range (the reason of each goes
    // into problems): levels, sub-levels, coins and wins below their floor, levels above
    // kMaxLevel, booster entries that are no booster, race cases and strengths that do not exist,
    // race counts below 0 and the player's above kRaceFinish.
    void Validate(std::vector<std::string>& problems);

public:
    template <class V, class Self>
    static void VisitFields(Self& self, V& v) {
        v("CurrentLevel", self.CurrentLevel);
        v("SubLevel", self.SubLevel);
        v("CurrentLevelFake", self.CurrentLevelFake);
        v("SubLevelFake", self.SubLevelFake);
        v("EnableMusic", self.EnableMusic);
        v("EnableSound", self.EnableSound);
        v("EnableHaptic", self.EnableHaptic);
        v("CurrentCoin", self.CurrentCoin);
        v("LastCoinAdd", self.LastCoinAdd);
        v("ListSkill", self.ListSkill);
        v("IsUseLastChance", self.IsUseLastChance);
        v("IsLastChanePopup", self.IsLastChanePopup);
        v("isVoteRating", self.isVoteRating);
        v("isShowRatingFirstTime", self.isShowRatingFirstTime);
        v("IsMaxLevel", self.IsMaxLevel);
        v("IsPauseWarning", self.IsPauseWarning);
        v("isActiveEventCatRace", self.isActiveEventCatRace);
        v("isActiveEventCRToDay", self.isActiveEventCRToDay);
        v("UserName", self.UserName);
        // eventStartTime lives in memory only.
        v("SaveStartTimeEvent", self.SaveStartTimeEvent);
        v("CheckTimeEvent", self.CheckTimeEvent);
        v("consecutiveWins", self.consecutiveWins);
        v("countEventToUser", self.countEventToUser);
        v("countEventBot1", self.countEventBot1);
        v("countEventBot2", self.countEventBot2);
        v("countEventBot3", self.countEventBot3);
        v("avtUser", self.avtUser);
        v("avtBot1", self.avtBot1);
        v("avtBot2", self.avtBot2);
        v("avtBot3", self.avtBot3);
        v("myCaseEvent", self.myCaseEvent);
        v("typeBot1", self.typeBot1);
        v("typeBot2", self.typeBot2);
        v("typeBot3", self.typeBot3);
    }

    int CurrentLevel = 1;
    int SubLevel = 0;
    int CurrentLevelFake = 1;
    int SubLevelFake = 0;
    bool EnableMusic = true;
    bool EnableSound = true;
    bool EnableHaptic = true;
    int CurrentCoin = 50;
    int LastCoinAdd = 0;
    std::vector<Skill> ListSkill;
    bool IsUseLastChance = true;
    bool IsLastChanePopup = false;
    bool isVoteRating = false;
    bool isShowRatingFirstTime = false;
    bool IsMaxLevel = false;
    bool IsPauseWarning = false;
    bool isActiveEventCatRace = false;
    bool isActiveEventCRToDay = false;
    std::string UserName;
    DateTime eventStartTime = DateTimeText::MinValue();
    std::string SaveStartTimeEvent = "03:00:00";
    std::string CheckTimeEvent = "03:00:00";
    int consecutiveWins = 0;
    float countEventToUser = 0;
    float countEventBot1 = 0;
    float countEventBot2 = 0;
    float countEventBot3 = 0;
    std::string avtUser = "vex";
    std::string avtBot1 = "spider";
    std::string avtBot2 = "bob";
    std::string avtBot3 = "dog";
    CaseEvent myCaseEvent = CaseEvent::CaseEasy;
    BotType typeBot1 = BotType::BotEasy;
    BotType typeBot2 = BotType::BotEasy;
    BotType typeBot3 = BotType::BotEasy;
};

}  // namespace wf
