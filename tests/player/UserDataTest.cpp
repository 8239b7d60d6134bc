/*
 * Pins what a player's saved record looks like and how it is read back. A new UserData must carry
 * fixed starting values, ToJson must write a fixed list of fields in a fixed order, and text
 * written by ToJSonString must read back to the same text. StorageDataBase::Parse returns both the
 * record and a list of problems, so the later tests check the repaired values together with the
 * messages. Changing a field name, an enum number or a limit breaks these tests because records
 * already stored depend on them.
 */
#include "player/UserData.h"

#include <gtest/gtest.h>

#include <functional>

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

// The whole name list is compared at once, so a field added, dropped, renamed or moved fails here.
// eventStartTime is a member of the record but is absent from the list, as it is not stored.
TEST(UserData, StoredFormHasExactlyTheFieldNamesInOrder) {
    UserData d;
    d.ListSkill = {Skill::HINT, Skill::HINT, Skill::BOB};
    d.countEventBot2 = 2.7f;
    d.typeBot3 = BotType::None;
    const auto json = d.ToJson();
    std::vector<std::string> names;
    // Collects the names in the order the object yields them, so ToJson has to return a JSON type
    // that keeps insertion order; one that sorts its keys would fail.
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
    // Boosters are stored as their enum numbers, HINT as 2 and BOB as 3, and a booster owned twice
    // appears twice.
    EXPECT_EQ(json["ListSkill"].dump(), "[2,2,3]");
    // The float must be written in its short form; 2.7f simply widened to double would print as
    // 2.700000047683716.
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
    // A non-ASCII letter and embedded quotes make the round trip depend on correct escaping and
    // UTF-8 handling.
    d.UserName = "Mèo \"Vex\"";
    d.myCaseEvent = CaseEvent::CaseHard;
    d.countEventToUser = 12.5f;
    d.isActiveEventCatRace = true;
    auto back = StorageDataBase::FromJSonString<UserData>(d.ToJSonString());
    ASSERT_TRUE(back);
    // Comparing the two texts covers every stored field at once, including those left at their
    // defaults.
    EXPECT_EQ(back->ToJSonString(), d.ToJSonString());
}

TEST(UserData, RecordOfAnEarlierVersionKeepsDefaultsForWhatIsMissing) {
    // The text for eventStartTime is no valid time, yet no problem is reported: a field outside
    // the stored list is ignored on reading, just like SomethingNew.
    auto parsed = StorageDataBase::Parse<UserData>(
        R"({"CurrentLevel":12,"CurrentCoin":300,"ListSkill":[2],"eventStartTime":"x","SomethingNew":1})");
    ASSERT_TRUE(parsed.record);
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.record->CurrentLevel, 12);
    EXPECT_EQ(parsed.record->CurrentCoin, 300);
    EXPECT_EQ(parsed.record->ListSkill, std::vector<Skill>{Skill::HINT});
    EXPECT_EQ(parsed.record->avtBot1, "spider");
    EXPECT_TRUE(parsed.record->EnableHaptic);
    // Unknown fields are not carried along, so they vanish the next time the record is written.
    EXPECT_FALSE(parsed.record->ToJson().contains("SomethingNew"));
}

TEST(UserData, ValuesOutOfTheirRangeAreResetOrClampedAndSaid) {
    // One bad input each: the stored text, a check on the repaired record, and a piece of the
    // message expected for it.
    struct Case {
        std::string json;
        std::function<bool(const UserData&)> holds;
        std::string said;
    };
    // Numbers past a limit move to that limit, while unknown enum values fall back to the first
    // choice, such as CaseEasy. In the list [2,0,7,-1,3] only the entries 2 and 3 survive, and one
    // message names the three dropped. 1e39 does not fit a float (about 3.4e38 at most), so it
    // becomes 0 instead of the upper limit.
    for (const auto& [json, holds, said] : std::vector<Case>{
             {R"({"CurrentLevel":2147483647})", [](const UserData& d) { return d.CurrentLevel == 1000000; },
              "CurrentLevel 2147483647 is above 1000000"},
             {R"({"CurrentLevel":0})", [](const UserData& d) { return d.CurrentLevel == 1; }, "CurrentLevel 0 is below 1"},
             {R"({"CurrentLevelFake":5000000})", [](const UserData& d) { return d.CurrentLevelFake == 1000000; },
              "CurrentLevelFake 5000000"},
             {R"({"SubLevel":-3})", [](const UserData& d) { return d.SubLevel == 0; }, "SubLevel -3 is below 0"},
             {R"({"CurrentCoin":-1})", [](const UserData& d) { return d.CurrentCoin == 0; }, "CurrentCoin -1 is below 0"},
             {R"({"consecutiveWins":-7})", [](const UserData& d) { return d.consecutiveWins == 0; }, "consecutiveWins -7"},
             {R"({"ListSkill":[2,0,7,-1,3]})",
              [](const UserData& d) { return d.ListSkill == std::vector<Skill>{Skill::HINT, Skill::BOB}; },
              "ListSkill holds 3 entries that are no booster (0, 7, -1)"},
             {R"({"myCaseEvent":9})", [](const UserData& d) { return d.myCaseEvent == CaseEvent::CaseEasy; },
              "myCaseEvent 9 is no race case"},
             {R"({"typeBot2":-1})", [](const UserData& d) { return d.typeBot2 == BotType::BotEasy; },
              "typeBot2 -1 is no opponent strength"},
             {R"({"countEventBot1":1e39})", [](const UserData& d) { return d.countEventBot1 == 0; },
              "countEventBot1 (beyond a float's range"},
             {R"({"countEventToUser":260})", [](const UserData& d) { return d.countEventToUser == 200; },
              "countEventToUser 260 is above 200"},
             {R"({"countEventBot3":-5})", [](const UserData& d) { return d.countEventBot3 == 0; },
              "countEventBot3 -5 is below 0"},
         }) {
        SCOPED_TRACE(json);
        auto parsed = StorageDataBase::Parse<UserData>(json);
        ASSERT_TRUE(parsed.record);
        EXPECT_TRUE(holds(*parsed.record));
        // Exactly one problem per case: a repair must neither go unreported nor set off a second
        // message about another field.
        ASSERT_EQ(parsed.problems.size(), 1u);
        // A substring search, so a case may give just the telling part of its message.
        EXPECT_NE(parsed.problems[0].find(said), std::string::npos) << parsed.problems[0];
        // What was put right stays right: written and read again it needs nothing more.
        EXPECT_TRUE(StorageDataBase::Parse<UserData>(parsed.record->ToJSonString()).problems.empty());
    }
    // Levels past the catalogue are legal.
    auto far = StorageDataBase::Parse<UserData>(R"({"CurrentLevel":1000000,"countEventBot2":450.5})");
    // The upper limit itself is accepted, and a bot's count of 450.5 passes although the player's
    // own count is cut at 200.
    EXPECT_TRUE(far.problems.empty());
    EXPECT_EQ(far.record->CurrentLevel, 1000000);
}

}  // namespace
}  // namespace wf
