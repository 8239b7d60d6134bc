#include "player/UserData.h"

namespace wf {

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
    return std::move(writer.json);
}

void UserData::ReadJson(const nlohmann::json& json, std::vector<std::string>& problems) {
    JsonFieldReader reader(json);
    VisitFields(*this, reader);
    problems.insert(problems.end(), reader.problems.begin(), reader.problems.end());
}

}  // namespace wf
