/*
 * Runs the play and verify commands in process on small diagrams written to the temp folder, and
 * judges them by exit status and printed text. For a play, 0 is a win, 1 a loss, 2 no verdict in
 * the time given and 3 arguments that were refused. The diagrams come from two builders: a cat on
 * two ropes, and a cat beside a bad dog. Where order matters, the tests compare positions in the
 * timeline text, so they depend on its wording as well as on the outcome. The verify test builds a
 * whole content folder, with maps and a level catalogue, around the same cat.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/play/PlayCommand.h"
#include "tools/verify/VerifyCommand.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// A cat hanging from two hooks, rope r2 first in the hint order; hinted = false drops the order.
std::string TwoRopeCat(bool hinted) {
    // The hint numbers run against the order in the file: r1 comes first in the diagram but has
    // hint 2, and r2 has hint 1. That is what lets the tests tell hint order from diagram order.
    std::string h1 = hinted ? " hint=\"2\"" : "", h2 = hinted ? " hint=\"1\"" : "";
    return "<mxfile><diagram><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>"
           R"(<object id="h1" prefab="Hook"><mxCell style="" vertex="1"><mxGeometry x="150" y="100" width="40" height="40" as="geometry"/></mxCell></object>
              <object id="h2" prefab="Hook"><mxCell style="" vertex="1"><mxGeometry x="850" y="100" width="40" height="40" as="geometry"/></mxCell></object>
              <object id="c" prefab="Cat"><mxCell style="" vertex="1"><mxGeometry x="440" y="400" width="150" height="150" as="geometry"/></mxCell></object>
              <object id="r1" prefab="Rope")" + h1 + R"(><mxCell style="" edge="1" source="h1" target="c"><mxGeometry relative="1" as="geometry"/></mxCell></object>
              <object id="r2" prefab="Rope")" + h2 + R"(><mxCell style="" edge="1" source="h2" target="c"><mxGeometry relative="1" as="geometry"/></mxCell></object>)"
           "</root></mxGraphModel></diagram></mxfile>";
}

fs::path Write(const fs::path& file, const std::string& text) {
    // The parent folder is created first because an ofstream doesn't make folders. The temporary
    // stream closes within its statement, so the file is complete when the path is returned.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

std::string LastLine(const std::string& text) {
    // Trailing newlines are dropped first, or the last line would come out empty. "a\nb\n" becomes
    // "a\nb", whose last newline is at 1, so "b" is returned. When no character is found, npos + 1
    // wraps to 0: text without a newline comes back whole, and text made of newlines alone comes
    // back empty.
    std::string t = text.substr(0, text.find_last_not_of('\n') + 1);
    return t.substr(t.find_last_of('\n') + 1);
}

TEST(PlayCommand, ExitsWithTheVerdictAndEndsTheTimelineOnIt) {
    fs::path file = Write(fs::temp_directory_path() / "wf-play" / "verdicts.drawio", TwoRopeCat(true));
    struct Case { std::vector<std::string> options; int status; std::string last; };
    // The first three rows release the cat from both ropes, by hint, by two cuts and by one swipe,
    // and all win. Cutting r1 alone leaves it on r2, so three seconds pass without a verdict. The
    // last two rows are refused: r9 is not a rope of the diagram, and "r1" lacks its time. An
    // empty last skips the check of the final line.
    for (const auto& [options, status, last] : std::vector<Case>{
             {{"--hint"}, 0, "verdict: won"},
             {{"--cut", "r1@0.2", "--cut", "r2@0.4"}, 0, "verdict: won"},
             {{"--swipe", "-4,4:4,4@0.3"}, 0, "verdict: won"},
             {{"--cut", "r1@0.2", "--seconds", "3"}, 2, "verdict: none"},
             {{"--cut", "r9@0.2"}, 3, ""},
             {{"--cut", "r1"}, 3, ""}}) {
        std::vector<std::string> args{file.string()};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out, err;
        PlayCommand play;
        EXPECT_EQ(play.Run(args, out, err), status) << options.front() << ": " << err.str();
        if (!last.empty()) {
            EXPECT_EQ(LastLine(out.str()), last) << out.str();
        }
    }
}

TEST(PlayCommand, TheHintOrderCutsOneRopeAtATimeInOrder) {
    fs::path file = Write(fs::temp_directory_path() / "wf-play" / "hint-order.drawio", TwoRopeCat(true));
    std::ostringstream out, err;
    PlayCommand play;
    ASSERT_EQ(play.Run({file.string(), "--hint"}, out, err), 0) << err.str();
    std::string t = out.str();
    // r2 must appear first although r1 stands first in the diagram, so playing the ropes in file
    // order would fail here.
    size_t first = t.find("cut r2"), second = t.find("cut r1");
    ASSERT_NE(first, std::string::npos) << t;
    ASSERT_NE(second, std::string::npos) << t;
    EXPECT_LT(first, second) << t;
}

TEST(PlayCommand, CutsOfOneFrameAreListedInDiagramOrder) {
    // The timeline repeats run after run: it must not follow where the ropes sit in memory.
    fs::path file = Write(fs::temp_directory_path() / "wf-play" / "one-swipe.drawio", TwoRopeCat(true));
    std::ostringstream out, err;
    PlayCommand play;
    ASSERT_EQ(play.Run({file.string(), "--swipe", "-4,4:4,4@0.3"}, out, err), 0) << err.str();
    std::string t = out.str();
    // One swipe cuts both ropes, and r1 is expected first, the opposite of the hint order. Only
    // second needs a check against npos: if "cut r1" were absent, first would be the largest
    // size_t and the comparison below would fail by itself.
    size_t first = t.find("cut r1"), second = t.find("cut r2");
    ASSERT_NE(second, std::string::npos) << t;
    EXPECT_LT(first, second) << t;
}

// A cat and a bad dog hanging side by side: cut both and the dog takes the cat, unless it was caged
// first or Bob came in to deal with it.
std::string CatAndDog() {
    // Cat and dog hang at the same height from hooks of their own, with rope rc holding the cat
    // and rd the dog. Each can therefore be dropped separately, and the tests choose when.
    return "<mxfile><diagram><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>"
           R"(<object id="h1" prefab="Hook"><mxCell style="" vertex="1"><mxGeometry x="300" y="100" width="40" height="40" as="geometry"/></mxCell></object>
              <object id="h2" prefab="Hook"><mxCell style="" vertex="1"><mxGeometry x="700" y="100" width="40" height="40" as="geometry"/></mxCell></object>
              <object id="c" prefab="Cat"><mxCell style="" vertex="1"><mxGeometry x="250" y="400" width="150" height="150" as="geometry"/></mxCell></object>
              <object id="d" prefab="BadDog"><mxCell style="" vertex="1"><mxGeometry x="650" y="400" width="150" height="150" as="geometry"/></mxCell></object>
              <object id="rc" prefab="Rope"><mxCell style="" edge="1" source="h1" target="c"><mxGeometry relative="1" as="geometry"/></mxCell></object>
              <object id="rd" prefab="Rope"><mxCell style="" edge="1" source="h2" target="d"><mxGeometry relative="1" as="geometry"/></mxCell></object>)"
           "</root></mxGraphModel></diagram></mxfile>";
}

TEST(PlayCommand, BoostersPlayOnTheSubLevel) {
    fs::path dog = Write(fs::temp_directory_path() / "wf-play" / "cat-and-dog.drawio", CatAndDog());
    fs::path hinted = Write(fs::temp_directory_path() / "wf-play" / "booster-hint.drawio", TwoRopeCat(true));
    struct Case { fs::path file; std::vector<std::string> options; int status; std::vector<std::string> lines; };
    // The first row is the baseline: dog cut at 1 and cat at 1.5 loses. The cage and Bob rows keep
    // that order of cuts and win, so the booster makes the difference. The cage point with x 1.65
    // lies on the dog's side; the one with x -1.9 lies on the cat's side and expects just the
    // offer and no verdict. The last three rows are refused: a cage without a point, Bob with a
    // point, and an unknown booster.
    for (const auto& [file, options, status, lines] : std::vector<Case>{
             {dog, {"--cut", "rd@1", "--cut", "rc@1.5"}, 1, {}},
             {dog, {"--booster", "cage@0.2:1.65,3.2", "--cut", "rd@1", "--cut", "rc@1.5"}, 0,
              {"cage: 1 to choose from", "booster cage played"}},
             {dog, {"--booster", "cage@0.2:-1.9,3.2", "--seconds", "3"}, 2, {"cage: 1 to choose from"}},
             {dog, {"--booster", "bob@0.2", "--cut", "rd@3.5", "--cut", "rc@4"}, 0,
              {"Bob (GoodDog) joins", "booster bob played"}},
             // The hint booster cuts nothing by itself: the first hint rope blinks, a wrong rope
             // is not cut, the blinking one is and the next one blinks.
             {hinted, {"--booster", "hint@0.2", "--cut", "r1@1", "--cut", "r2@1.5", "--seconds", "3"}, 2,
              {"hint: the sub-level is built again in hint mode", "hint: r2 blinks", "swipe across r1",
               "wrong rope: nothing is cut", "swipe across r2", "hint: r1 blinks", "cut r2"}},
             {dog, {"--booster", "hint@0.2", "--seconds", "1"}, 2, {"hint: this map has no hint ropes"}},
             {dog, {"--booster", "cage@0.2"}, 3, {}},
             {dog, {"--booster", "bob@0.2:1,1"}, 3, {}},
             {dog, {"--booster", "parrot@0.2"}, 3, {}}}) {
        std::vector<std::string> args{file.string()};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out, err;
        PlayCommand play;
        // Labels a failure with the row's first argument value, so each row needs at least two
        // options.
        SCOPED_TRACE(options[1]);
        EXPECT_EQ(play.Run(args, out, err), status) << out.str() << err.str();
        // The lines come in this order, each after the one before.
        size_t from = 0;
        // The search starts where the previous match ended, so a line that occurs only earlier in
        // the output doesn't count. In the hint row, "cut r2" has to come after "hint: r1 blinks".
        // A line that isn't found leaves the position alone, and the remaining lines are still
        // checked.
        for (const std::string& line : lines) {
            size_t at = out.str().find(line, from);
            EXPECT_NE(at, std::string::npos) << "\"" << line << "\" after position " << from << " in\n" << out.str();
            if (at != std::string::npos) from = at + line.size();
        }
    }
}

TEST(VerifyCommand, FailsWhenASubLevelIsNotWonByItsHints) {
    fs::path content = fs::temp_directory_path() / "wf-verify";
    Write(content / "MapConfig" / "Won.drawio", TwoRopeCat(true));
    Write(content / "MapConfig" / "NoHint.drawio", TwoRopeCat(false));
    // Rewrites the one catalogue file for each row. The first sub-level stays on the winning map
    // and only the second changes, so a failing status comes from the second.
    auto catalogue = [&](const std::string& second) {
        Write(content / "Config" / "LevelConfig.json",
              R"({ "LevelDatasConfigs": [ { "Level": 1, "LevelDataConfigs": [
                     { "MapName": "Won", "Timer": 60 }, { "MapName": ")" + second + R"(", "Timer": 60, "IsEnd": true } ] } ] })");
    };
    struct Case { std::string second; int status; std::string line; };
    // Sub-levels are numbered from 0 in the output, so "sub-level 1" is the second entry. One
    // sub-level that isn't won is enough for status 1, and so is a map name that can't be loaded,
    // which is reported as a content error in the same listing.
    for (const auto& [second, status, line] : std::vector<Case>{
             {"Won", 0, "level 1 sub-level 1 (Won): won"},
             {"NoHint", 1, "level 1 sub-level 1 (NoHint): none"},
             {"../Won", 1, "level 1 sub-level 1 (../Won): content error"}}) {
        catalogue(second);
        std::ostringstream out, err;
        VerifyCommand verify;
        EXPECT_EQ(verify.Run({"--content", content.string(), "--seconds", "8"}, out, err), status) << second << err.str();
        EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
    }
}

}  // namespace
}  // namespace wf
