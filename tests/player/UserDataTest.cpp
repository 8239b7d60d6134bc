#include "player/UserData.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

TEST(UserData, NewPlayerStartsWithFiftyCoinsAtLevelOneWithEverythingOn) {
    UserData d;
    EXPECT_EQ(d.CurrentLevel, 1);
    EXPECT_EQ(d.SubLevel, 0);
    EXPECT_EQ(d.CurrentLevelFake, 1);
    EXPECT_EQ(d.CurrentCoin, 50);
    EXPECT_TRUE(d.ListSkill.empty());
    EXPECT_TRUE(d.EnableMusic && d.EnableSound && d.EnableHaptic && d.IsUseLastChance);
    EXPECT_EQ(d.SaveStartTimeEvent, "03:00:00");
    EXPECT_EQ(d.CheckTimeEvent, "03:00:00");
    EXPECT_EQ(d.eventStartTime, DateTimeText::MinValue());
    EXPECT_EQ(d.avtUser + d.avtBot1 + d.avtBot2 + d.avtBot3, "vexspiderbobdog");
}

TEST(UserData, StoredFormHasExactlyTheFieldNamesInOrder) {
    UserData d;
    d.ListSkill = {Skill::HINT, Skill::HINT, Skill::BOB};
    d.countEventBot2 = 2.7f;
    d.typeBot3 = BotType::None;
    const auto json = d.ToJson();
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "CurrentLevel",       "SubLevel",         "CurrentLevelFake",     "SubLevelFake",
                         "EnableMusic",        "EnableSound",      "EnableHaptic",         "CurrentCoin",
                         "LastCoinAdd",        "ListSkill",        "IsUseLastChance",      "IsLastChanePopup",
                         "isVoteRating",       "isShowRatingFirstTime", "IsMaxLevel",      "IsPauseWarning",
                         "isActiveEventCatRace", "isActiveEventCRToDay", "UserName",       "SaveStartTimeEvent",
                         "CheckTimeEvent",     "consecutiveWins",  "countEventToUser",     "countEventBot1",
                         "countEventBot2",     "countEventBot3",   "avtUser",              "avtBot1",
                         "avtBot2",            "avtBot3",          "myCaseEvent",          "typeBot1",
                         "typeBot2",           "typeBot3"}));
    EXPECT_EQ(json["ListSkill"].dump(), "[2,2,3]");
    EXPECT_EQ(json["countEventBot2"].dump(), "2.7");
    EXPECT_EQ(json["typeBot3"], 3);
    EXPECT_TRUE(json["IsUseLastChance"].is_boolean());
    EXPECT_TRUE(json["UserName"].is_string());
}

TEST(UserData, RoundTripsThroughItsText) {
    UserData d;
    d.CurrentLevel = 42;
    d.CurrentCoin = 7;
    d.ListSkill = {Skill::CAGE};
    d.UserName = "Mèo \"Vex\"";
    d.myCaseEvent = CaseEvent::CaseHard;
    d.countEventToUser = 12.5f;
    d.isActiveEventCatRace = true;
    auto back = StorageDataBase::FromJSonString<UserData>(d.ToJSonString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJSonString(), d.ToJSonString());
}

TEST(UserData, RecordOfAnEarlierVersionKeepsDefaultsForWhatIsMissing) {
    auto parsed = StorageDataBase::Parse<UserData>(
        R"({"CurrentLevel":12,"CurrentCoin":300,"ListSkill":[2],"eventStartTime":"x","SomethingNew":1})");
    ASSERT_TRUE(parsed.record);
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.record->CurrentLevel, 12);
    EXPECT_EQ(parsed.record->CurrentCoin, 300);
    EXPECT_EQ(parsed.record->ListSkill, std::vector<Skill>{Skill::HINT});
    EXPECT_EQ(parsed.record->avtBot1, "spider");
    EXPECT_TRUE(parsed.record->EnableHaptic);
    EXPECT_FALSE(parsed.record->ToJson().contains("SomethingNew"));
}

}  // namespace
}  // namespace wf
