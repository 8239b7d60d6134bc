/*
 * Turns small comma-separated texts into fields, header names and typed level rows, and checks
 * each stage by itself and then all together. The plain tests hand literal strings to SplitLine
 * and ReadHeader. Those on the CsvRows fixture go through LoadObjectsFromText into
 * MapDataConfigParse, so they check the rows and the captured log lines as well. A cell that does
 * not fit its member costs that row alone.
 */
#include <gtest/gtest.h>

#include "level/catalogue/MapDataConfigParse.h"
#include "level/config/CsvUtil.h"
#include "support/EngineTest.h"

namespace wf {
namespace {

using Values = std::vector<std::string>;

TEST(CsvUtil, SplitsFieldsAsTheSheetExportWritesThem) {
    struct Case {
        std::string line;
        Values values;
    };
    // A blank field in the middle is kept as an empty value, so "a,,c" gives three values while
    // "a,b," gives two. A quote that is not closed takes the rest of the line.
    for (const Case& c : std::vector<Case>{
             {"a,b,c", {"a", "b", "c"}},
             {"a,,c", {"a", "", "c"}},
             {",a", {"", "a"}},
             {"a,b,", {"a", "b"}},  // a blank last field has no value
             {"", {}},
             {"\"x,y\",z", {"x,y", "z"}},
             {"\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
             {" spaced ,1", {" spaced ", "1"}},
             {"\"open,end", {"open,end"}},
         }) {
        EXPECT_EQ(CsvUtil::SplitLine(c.line), c.values) << c.line;
    }
}

TEST(CsvUtil, HeaderNamesAreCleanedAndCommentsKeepTheirPosition) {
    auto header = CsvUtil::ReadHeader(" Level ,#note,Un lock BOB,,Map");
    // Positions count the sheet's columns, skipped ones included: #note holds 1 and the blank name
    // holds 3, so Map stays at 4. Renumbering would read values from the wrong column.
    ASSERT_EQ(header.size(), 3u);
    EXPECT_EQ(header[0].name, "Level");
    EXPECT_EQ(header[0].position, 0u);
    EXPECT_EQ(header[1].name, "UnlockBOB");
    EXPECT_EQ(header[1].position, 2u);
    EXPECT_EQ(header[2].name, "Map");
    EXPECT_EQ(header[2].position, 4u);
}

class CsvRows : public test::EngineTest {};

TEST_F(CsvRows, ReadsLevelRowsWhateverTheLetterCaseBomAndLineEnds) {
    // The hex escape ends at the "l" of level because that is not a hex digit; a first name
    // starting with a to f would be swallowed by it.
    std::string text =
        "\xEF\xBB\xBFlevel,#designer,ISHARD,Timer,ShapeType,map,LinkMap\r\n"
        "1,anna,TRUE,45.5,Heart,forest,\"http://x/a,b\"\r\n"
        "\r\n"
        "2,bo,false,60,2,,\r\n";
    auto rows = CsvUtil::LoadObjectsFromText<MapDataConfigParse>(text, "LevelDatasAutoTool.txt", false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Level, 1);
    EXPECT_TRUE(rows[0].IsHard);
    EXPECT_FLOAT_EQ(rows[0].Timer, 45.5f);
    EXPECT_EQ(rows[0].ShapeType, ShapeType::Heart);
    EXPECT_EQ(rows[0].Map, "forest");
    EXPECT_EQ(rows[0].LinkMap, "http://x/a,b");
    EXPECT_EQ(rows[1].Level, 2);
    // The cell holds 2 where the first row holds Heart: an enum cell may give the name or the
    // number.
    EXPECT_EQ(rows[1].ShapeType, ShapeType::Heart);
    EXPECT_EQ(rows[1].Map, "");
    EXPECT_EQ(rows[1].LinkMap, "");  // blank last field: no value, the default stays
    // Row 2 is one value short, yet nothing is logged with false as the last argument; the next
    // test passes true and expects the warning.
    EXPECT_TRUE(lines.empty());
}

TEST_F(CsvRows, AValueItsMemberCannotTakeSkipsTheRowWithItsPlace) {
    std::string text = "Level,IsHard,UnlockBOB\n1,yes,0\n2,false,\n3,false,x\n4,true,2\n";
    auto rows = CsvUtil::LoadObjectsFromText<MapDataConfigParse>(text, "LevelDatasAutoTool.txt", true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Level, 2);  // too few fields: warned, the row stays
    EXPECT_EQ(rows[1].Level, 4);
    EXPECT_EQ(rows[1].UnlockBOB, 2);
    EXPECT_TRUE(Logged("LevelDatasAutoTool.txt line 2 column 2 (IsHard): \"yes\""));
    EXPECT_TRUE(Logged("LevelDatasAutoTool.txt line 4 column 3 (UnlockBOB): \"x\""));
    EXPECT_TRUE(Logged("CsvUtil: error parsing line '2,false,': not enough fields"));
}

TEST_F(CsvRows, ABlankNumberIsNotZero) {
    auto rows = CsvUtil::LoadObjectsFromText<MapDataConfigParse>("Level,Timer,Map\n1,,m\n2,30,m\n", "t.csv", true);
    // A blank in the middle is a value, and a float cannot take it; only a blank last field leaves
    // the default.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Level, 2);
    EXPECT_TRUE(Logged("t.csv line 2 column 2 (Timer)"));
}

TEST_F(CsvRows, RowsWithoutAnyKnownColumnAreDropped) {
    auto rows = CsvUtil::LoadObjectsFromText<MapDataConfigParse>("Other,#x\n1,2\n", "t.csv", true);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace wf
