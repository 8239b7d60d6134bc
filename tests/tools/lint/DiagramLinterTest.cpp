/*
 * Checks the level linter and the lint command on diagrams built mostly as text. Small helpers put
 * together the XML of shapes and links, Lint reads it and runs the linter with a fixed set of
 * template names, and Problems turns the report into lines the tests can search. The cases cover a
 * clean level, single faults with the cell they are blamed on, hint numbering and unreadable
 * files. The last test goes through LevelTool and checks exit statuses and printed text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/command/LevelTool.h"
#include "tools/lint/DiagramLinter.h"

namespace wf {
namespace {

// Builds one object element: attrs goes on the object, cell on the mxCell inside it. Text is
// pasted in as it is, without escaping, so the arguments must already be valid inside XML.
std::string Cell(const std::string& id, const std::string& attrs, const std::string& cell,
                 const std::string& geometry = "x=\"100\" y=\"100\" width=\"150\" height=\"150\"") {
    return "<object id=\"" + id + "\" " + attrs + "><mxCell " + cell + "><mxGeometry " + geometry +
           " as=\"geometry\"/></mxCell></object>";
}
// A shape whose geometry attributes are given as written.
std::string Shape(const std::string& id, const std::string& attrs, const std::string& geometry) {
    return Cell(id, attrs, "style=\"s\" vertex=\"1\"", geometry);
}
std::string Vertex(const std::string& id, const std::string& attrs, const std::string& style = "rounded=1") {
    return Cell(id, attrs, "style=\"" + style + "\" vertex=\"1\" parent=\"1\"");
}
// ends holds source and target as written; leaving one out makes a link that is loose on that
// side, as the "not connected at its source" case needs.
std::string Edge(const std::string& id, const std::string& attrs, const std::string& ends) {
    return Cell(id, attrs, "style=\"endArrow=none\" edge=\"1\" parent=\"1\" " + ends);
}
std::string File(const std::string& cells) {
    return "<mxfile><diagram><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>" + cells +
           "</root></mxGraphModel></diagram></mxfile>";
}

LintReport Lint(const std::string& cells) {
    // Only these names count as templates here. Hook, MetalHook2, Base and BaseTarget are absent
    // and yet pass in the clean level, because they are keywords; "Dgo" is neither and is an
    // error.
    DiagramLinter linter(std::set<std::string>{"Cat", "Dog", "Drain", "Rope", "RopeMetal"});
    return linter.Lint(DiagramReader::LoadDiagramWithContent(File(cells)));
}

// Gives one line per problem, such as "E r2: hint 3 is outside 1..2", where E is an error and W is
// anything else. The hint tests search for this form.
std::string Problems(const LintReport& r) {
    std::ostringstream os;
    for (auto& p : r.problems)
        os << (p.severity == LintReport::Severity::Error ? "E " : "W ") << p.cellId << ": " << p.message << "\n";
    return os.str();
}

// Holds oddities that must still pass: a negative scale, and a rope with both hint="x" and
// Hint="2". XML attribute names are case-sensitive, so both exist; x is no whole number and would
// be reported if it were used, so the 2 must be the one that counts.
const std::string kGoodLevel = Vertex("h1", "prefab=\"Hook\"") + Vertex("h2", "prefab=\"MetalHook2\"") +
                               Vertex("c1", "prefab=\"Cat\" scale=\"-2\"") + Vertex("b1", "prefab=\"Base\"") +
                               Edge("r1", "prefab=\"Rope\" hint=\"1\"", "source=\"h1\" target=\"c1\"") +
                               Edge("r2", "prefab=\"RopeMetal\" hint=\"x\" Hint=\"2\"", "source=\"h2\" target=\"c1\"") +
                               Edge("t1", "prefab=\"BaseTarget\"", "source=\"b1\" target=\"c1\"");

TEST(DiagramLinter, ACleanLevelHasASummaryAndNoProblems) {
    LintReport r = Lint(kGoodLevel);
    EXPECT_FALSE(r.HasErrors()) << Problems(r);
    EXPECT_TRUE(r.problems.empty()) << Problems(r);
    EXPECT_EQ(r.Summary(),
              "1 piece, 2 hooks, 2 ropes, 0 moving links, 1 base, 1 base-target link, 0 base-cut links");
}

TEST(DiagramLinter, ExplainsEachProblemWithItsCell) {
    struct Case {
        std::string cells;
        bool error;
        std::string cellId;
        std::string messagePart;
    };
    // A value that cannot be read or used is an error, such as rotation abc or scale 1,5; a
    // readable one that will have no effect, such as rotation 400 or a hint on a cat, is only a
    // warning. A faulty speed sits on the mover c1 but is blamed on the link m1. Scale -1e-45 is
    // itself finite and is refused for the infinite size factor it leads to.
    for (const Case& c : std::vector<Case>{
             {Vertex("x1", "prefab=\"Dgo\""), true, "x1", "prefab \"Dgo\" names no template and no keyword"},
             {Vertex("h1", "prefab=\"Hook\"") + Edge("r1", "prefab=\"Rope\"", "source=\"h1\" target=\"ghost\""),
              true, "r1", "target \"ghost\" names no piece"},
             {Vertex("c1", "prefab=\"Cat\"") + Edge("r1", "prefab=\"Rope\"", "target=\"c1\""), true, "r1",
              "not connected at its source"},
             {Vertex("h1", "prefab=\"Hook\"") + Vertex("c1", "prefab=\"Cat\"") +
                  Edge("t1", "prefab=\"BaseTarget\"", "source=\"h1\" target=\"c1\""),
              true, "t1", "source \"h1\" names no base"},
             {Vertex("c1", "prefab=\"Cat\"", "rotation=-90"), false, "c1", "rotation -90 will be ignored"},
             {Vertex("c1", "prefab=\"Cat\"", "rotation=400"), false, "c1", "rotation 400 will be ignored"},
             {Vertex("h1", "prefab=\"Hook\"", "rotation=45"), false, "h1", "hooks are never turned"},
             {Vertex("c1", "prefab=\"Cat\"", "rotation=abc"), true, "c1", "rotation \"abc\" is not a decimal number"},
             {Vertex("c1", "prefab=\"Cat\" scale=\"1,5\""), true, "c1", "scale \"1,5\" is not a decimal number"},
             {Vertex("d1", "prefab=\"Drain\" rope_cut=\"three\""), true, "d1", "rope_cut \"three\""},
             {Vertex("c1", "prefab=\"Cat\"") + Vertex("d1", "prefab=\"Dog\"") +
                  Edge("m1", "prefab=\"moving\"", "source=\"c1\" target=\"d1\""),
              true, "m1", "the mover \"c1\" has no speed"},
             {Vertex("c1", "prefab=\"Cat\" speed=\"quick\"") + Vertex("d1", "prefab=\"Dog\"") +
                  Edge("m1", "prefab=\"moving\"", "source=\"c1\" target=\"d1\""),
              true, "m1", "speed \"quick\" is not a decimal number"},
             {Vertex("c1", "prefab=\"Cat\" hint=\"1\""), false, "c1", "carries a hint but is no rope"},
             // Numbers the builder refuses: unreadable, or outside what the physics can take.
             {Shape("c1", "prefab=\"Cat\"", "x=\"12px\" y=\"0\" width=\"150\" height=\"150\""), true, "c1",
              "geometry x \"12px\" is not a number"},
             {Shape("h1", "prefab=\"Hook\"", "x=\"0\" y=\"1e9\""), true, "h1", "outside the map"},
             {Shape("c1", "prefab=\"Cat\"", "width=\"1e30\" height=\"150\""), true, "c1", "width 1e+30 is outside"},
             {Vertex("c1", "prefab=\"Cat\" scale=\"-1e-45\""), true, "c1", "size factor inf"},
             {Vertex("c1", "prefab=\"Cat\" speed=\"3e38\"") + Vertex("d1", "prefab=\"Dog\"") +
                  Edge("m1", "prefab=\"moving\"", "source=\"c1\" target=\"d1\""),
              true, "m1", "speed 3e+38 is outside"},
             {"<object id=\"o1\" prefab=\"Cat\"><mxCell vertex=\"1\"/></object>", false, "o1", "has no style"},
             {"<object id=\"o2\" prefab=\"Cat\"/>", false, "o2", "has no mxCell"},
         }) {
        SCOPED_TRACE(c.messagePart);
        LintReport r = Lint(c.cells);
        // Compared over the whole report, so a warning case must cause no error anywhere, while an
        // error case may bring further problems.
        EXPECT_EQ(r.HasErrors(), c.error) << Problems(r);
        bool found = false;
        for (auto& p : r.problems)
            found = found || (p.cellId == c.cellId && p.message.find(c.messagePart) != std::string::npos);
        EXPECT_TRUE(found) << Problems(r);
    }
}

TEST(DiagramLinter, HintNumbersMissingOrRepeated) {
    std::string base = Vertex("h1", "prefab=\"Hook\"") + Vertex("c1", "prefab=\"Cat\"");
    // Both ropes join the same hook and cat, so only the hint can cause a problem.
    auto rope = [](const std::string& id, const std::string& hint) {
        return Edge(id, "prefab=\"Rope\" hint=\"" + hint + "\"", "source=\"h1\" target=\"c1\"");
    };
    // The second rope takes the blame, and since two ropes need hints 1 and 2, the repeated 1 also
    // leaves 2 unused.
    LintReport repeated = Lint(base + rope("r1", "1") + rope("r2", "1"));
    std::string text = Problems(repeated);
    EXPECT_NE(text.find("E r2: hint 1 is repeated; rope \"r1\" has it first"), std::string::npos) << text;
    EXPECT_NE(text.find("no rope has hint 2"), std::string::npos) << text;

    // Two ropes allow 1 to 2, so 3 is out of range and 2 is again missing.
    LintReport gap = Lint(base + rope("r1", "1") + rope("r2", "3"));
    text = Problems(gap);
    EXPECT_NE(text.find("E r2: hint 3 is outside 1..2"), std::string::npos) << text;
    EXPECT_NE(text.find("no rope has hint 2"), std::string::npos) << text;

    LintReport word = Lint(base + rope("r1", "first"));
    EXPECT_NE(Problems(word).find("hint \"first\" is not a whole number"), std::string::npos) << Problems(word);
}

TEST(DiagramLinter, SaysWhatTheReaderHadToDoAndFailsOnUnreadableFiles) {
    DiagramLinter linter(std::nullopt);
    // The reader copes with compression and UserObject elements; the report mentions both without
    // making them errors.
    LintReport compressed = linter.Lint(DiagramReader::LoadDiagram(
        std::string(WF_TEST_FIXTURES) + "/../level/diagram/drawio/compressed-object-and-userobject-multiline-attrs.drawio"));
    EXPECT_FALSE(compressed.HasErrors()) << Problems(compressed);
    std::string text = Problems(compressed);
    EXPECT_NE(text.find("stored compressed"), std::string::npos);
    EXPECT_NE(text.find("UserObject"), std::string::npos);

    // The second argument names text that comes from no file; the read error has to carry that
    // name.
    LintReport broken = linter.Lint(DiagramReader::LoadDiagramWithContent("<mxfile>", "broken.drawio"));
    EXPECT_TRUE(broken.HasErrors());
    EXPECT_NE(broken.readError.find("broken.drawio"), std::string::npos);
}

TEST(LevelTool, LintExitStatusFollowsErrorsNotWarnings) {
    std::string dir = ::testing::TempDir();
    auto write = [&](const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    };
    std::string warnOnly = write("warn.drawio", File(Vertex("h1", "prefab=\"Hook\"", "rotation=30")));
    std::string bad = write("bad.drawio", "<notadiagram/>");
    LevelTool tool = LevelTool::WithStandardCommands();
    std::ostringstream out, err;
    EXPECT_EQ(tool.Run({"lint", warnOnly}, out, err), 0);
    EXPECT_NE(out.str().find("0 pieces, 1 hook, 0 ropes"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("warning: cell \"h1\": rotation 30 will be ignored"), std::string::npos) << out.str();
    EXPECT_EQ(tool.Run({"lint", warnOnly, bad}, out, err), 1);
    EXPECT_NE(out.str().find("bad.drawio: error: "), std::string::npos) << out.str();
    // Within every range, but the ropes together need more segments than a map may have: only the
    // build knows, and lint says so as play would.
    std::string ropes;
    // Eight ropes of about 24000 units each, from y -12000 to 12000. A limit of 5000 segments
    // leaves 625 per rope on average, which this length is meant to exceed, though each shape
    // alone is in range.
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i), x = std::to_string(i * 100);
        ropes += Shape("h" + n, "prefab=\"Hook\"", "x=\"" + x + "\" y=\"-12000\"") +
                 Shape("c" + n, "prefab=\"Bone\"", "x=\"" + x + "\" y=\"12000\" width=\"150\" height=\"150\"") +
                 Edge("r" + n, "prefab=\"Rope\"", "source=\"h" + n + "\" target=\"c" + n + "\"");
    }
    // out has gathered the text of each run so far; it is cleared so that the searches below see
    // only the next one.
    out.str("");
    EXPECT_EQ(tool.Run({"lint", write("long.drawio", File(ropes))}, out, err), 1);
    EXPECT_NE(out.str().find("error: the level builder refuses it: cell r"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("a map has at most 5000"), std::string::npos) << out.str();
    // Status 2 is for a wrong call, here lint without a file and then an unknown command; 1 stays
    // for faults in a diagram.
    EXPECT_EQ(tool.Run({"lint"}, out, err), 2);
    EXPECT_EQ(tool.Run({"nonsense"}, out, err), 2);
}

}  // namespace
}  // namespace wf
