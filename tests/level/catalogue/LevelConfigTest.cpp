/*
 * Checks how a level is picked from a catalogue, how sheet rows are turned into one, and whether
 * the packaged catalogue is consistent. Lookups in a catalogue that has levels give a usable one:
 * a missing number falls back to the first level, and a number past the end draws a random earlier
 * one. Only empty lists yield null. Fallbacks are also checked through the messages they log.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "level/catalogue/LevelConfig.h"
#include "level/config/TableJson.h"
#include "support/EngineTest.h"

namespace wf {
namespace {

// Gives each number one sub-level marked as the end, with a name such as Level7s0. Numbers may
// have gaps, which the fallback test relies on.
LevelConfig Catalogue(std::vector<int> numbers) {
    LevelConfig c;
    for (int n : numbers) {
        LevelDatasConfig& level = c.LevelDatasConfigs.emplace_back();
        level.Level = n;
        MapDataConfig& map = level.LevelDataConfigs.emplace_back();
        map.MapName = Str("Level", n, "s0");
        map.IsEnd = true;
    }
    return c;
}

class LevelConfigTest : public test::EngineTest {};

TEST_F(LevelConfigTest, PastTheLastLevelPlaysARandomEarlierOneEachTime) {
    std::vector<int> numbers;
    for (int i = 1; i <= 100; ++i) numbers.push_back(i);
    LevelConfig c = Catalogue(numbers);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Level 101 is past the 100 levels, so the draw comes from 20 to 99, never the last one.
        // More than 10 distinct results in 200 calls show that the choice is not kept between
        // calls.
        const LevelDatasConfig* level = c.GetLevelConfig(101);
        ASSERT_NE(level, nullptr);
        EXPECT_GE(level->Level, 20);
        EXPECT_LE(level->Level, 99);
        seen.insert(level->Level);
    }
    EXPECT_GT(seen.size(), 10u);
    EXPECT_TRUE(Logged("----> Level is max, get random level: "));
}

TEST_F(LevelConfigTest, AShortCatalogueStillNeverDrawsItsLastLevelPastTheEnd) {
    // Three levels cannot honour the lower bound of 20, so the draw uses what lies before the last
    // level: 1 or 2.
    LevelConfig c = Catalogue({1, 2, 3});
    for (int i = 0; i < 50; ++i) {
        int n = c.GetLevelConfig(4)->Level;
        EXPECT_TRUE(n == 1 || n == 2) << n;
    }
    // With a single level there is no earlier one, so it is returned itself. The pointer leads
    // into a temporary catalogue and is valid only until the end of this statement.
    EXPECT_EQ(Catalogue({1}).GetLevelConfig(2)->Level, 1);
}

TEST_F(LevelConfigTest, AMissingLevelFallsBackToTheFirst) {
    LevelConfig c = Catalogue({1, 2, 5});
    EXPECT_EQ(c.GetLevelConfig(2)->Level, 2);
    EXPECT_EQ(c.GetLevelConfig(0)->Level, 1);
    // Level 3 falls in a gap, not past the end, so it gives the first level and no random one.
    EXPECT_EQ(c.GetLevelConfig(3)->Level, 1);
    EXPECT_TRUE(Logged("--> Can not find this level: 3, return level 1"));
    EXPECT_EQ(LevelConfig{}.GetLevelConfig(1), nullptr);
}

TEST_F(LevelConfigTest, SubLevelOutOfRangeFallsBackToTheFirst) {
    LevelDatasConfig level;
    level.LevelDataConfigs.resize(2);
    level.LevelDataConfigs[0].MapName = "a";
    level.LevelDataConfigs[1].MapName = "b";
    EXPECT_EQ(level.GetSubLevel(1)->MapName, "b");
    EXPECT_EQ(level.GetSubLevel(-1)->MapName, "a");
    // Two sub-levels make 0 and 1 the valid indexes; 2 is the first one beyond.
    EXPECT_EQ(level.GetSubLevel(2)->MapName, "a");
    EXPECT_TRUE(Logged("[Error] Can not find this sublevel [2, this should not hapent]"));
    EXPECT_EQ(LevelDatasConfig{}.GetSubLevel(0), nullptr);
    EXPECT_TRUE(Logged("[Error] No sub level, this should not hapent"));
}

TEST_F(LevelConfigTest, RebuildsLevelsFromSheetRows) {
    std::vector<MapDataConfigParse> rows(3);
    rows[0].Level = 1;
    rows[1].Level = 1;
    rows[1].IsHard = true;
    rows[1].Timer = 45;
    rows[1].ShapeType = ShapeType::Heart;
    rows[1].Map = "forest";
    rows[2].Level = 2;
    // The catalogue starts with a level 7 that must be gone afterwards: rebuilding replaces the
    // content and does not add to it.
    LevelConfig c = Catalogue({7});
    c.RebuildFromSheet(rows);
    ASSERT_EQ(c.MaxLevel(), 2);
    const auto& one = c.LevelDatasConfigs[0];
    // The two rows with level 1 become its sub-levels in row order. Map names come from level and
    // position, and only the last sub-level is marked as the end.
    ASSERT_EQ(one.TotalSublevel(), 2);
    EXPECT_EQ(one.LevelDataConfigs[0].MapName, "Level1s0");
    EXPECT_FALSE(one.LevelDataConfigs[0].IsEnd);
    EXPECT_EQ(one.LevelDataConfigs[1].MapName, "Level1s1");
    EXPECT_TRUE(one.LevelDataConfigs[1].IsEnd);
    EXPECT_TRUE(one.LevelDataConfigs[1].IsHard);
    EXPECT_FLOAT_EQ(one.LevelDataConfigs[1].Timer, 45);
    EXPECT_EQ(one.LevelDataConfigs[1].ShapeType, ShapeType::Heart);
    EXPECT_EQ(one.LevelDataConfigs[1].Map, "forest");
    EXPECT_TRUE(one.LevelDataConfigs[1].IsLevelOnline);
    ASSERT_EQ(c.LevelDatasConfigs[1].TotalSublevel(), 1);
    EXPECT_EQ(c.LevelDatasConfigs[1].LevelDataConfigs[0].MapName, "Level2s0");
    EXPECT_TRUE(c.LevelDatasConfigs[1].LevelDataConfigs[0].IsEnd);
}

TEST_F(LevelConfigTest, ASheetStartingWithLevelZeroKeepsThoseRows) {
    // The first row is left at its default level, 0, which must not be mistaken for "no level
    // yet".
    std::vector<MapDataConfigParse> rows(2);
    rows[1].Level = 1;
    LevelConfig c;
    c.RebuildFromSheet(rows);
    // MaxLevel counts the levels and is not the highest number: levels 0 and 1 give 2.
    ASSERT_EQ(c.MaxLevel(), 2);
    EXPECT_EQ(c.LevelDatasConfigs[0].Level, 0);
    EXPECT_EQ(c.LevelDatasConfigs[0].LevelDataConfigs[0].MapName, "Level0s0");
    EXPECT_TRUE(c.LevelDatasConfigs[0].LevelDataConfigs[0].IsEnd);
}

TEST_F(LevelConfigTest, PackagedCatalogueKeepsItsInvariantsAndPointsAtShippedDiagrams) {
    LevelConfig c;
    ASSERT_TRUE(TableJson::LoadAsset("Config/LevelConfig", c));
    ASSERT_GT(c.MaxLevel(), 0);
    std::set<int> numbers;
    for (const LevelDatasConfig& level : c.LevelDatasConfigs) {
        // The set's insert reports false for a number already present, which exposes duplicates.
        EXPECT_TRUE(numbers.insert(level.Level).second) << "level " << level.Level << " twice";
        ASSERT_GT(level.TotalSublevel(), 0);
        for (int i = 0; i < level.TotalSublevel(); ++i) {
            const MapDataConfig& map = level.LevelDataConfigs[static_cast<size_t>(i)];
            EXPECT_EQ(map.IsEnd, i == level.TotalSublevel() - 1) << map.MapName;
            EXPECT_TRUE(Resources::Exists(LevelConfig::DiagramPath(map), LevelConfig::DiagramExtension)) << map.MapName;
        }
    }
}

TEST_F(LevelConfigTest, ABadCatalogueFieldNamesTheFileAndPlace) {
    nlohmann::json j = nlohmann::json::parse(
        R"({"LevelDatasConfigs":[{"Level":1,"LevelDataConfigs":[{"MapName":"a","Timer":"long","ShapeType":"Star"}]}]})");
    std::vector<std::string> errors;
    FieldContext ctx;
    ctx.file = "Config/LevelConfig";
    // The context only points at this list, so the list has to outlive the read.
    ctx.errors = &errors;
    LevelConfig c;
    EXPECT_FALSE(FieldCodec<LevelConfig>::Read(j, c, ctx));
    // Reading goes on after the bad Timer, so the unknown shape is reported in the same pass.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/LevelDatasConfigs/0/LevelDataConfigs/0/Timer"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Star\""), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace wf
