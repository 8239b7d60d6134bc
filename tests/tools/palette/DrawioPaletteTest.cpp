/*
 * Has the palette command write its library to the temp folder, then checks the file from the
 * reader's side. The library text is unescaped, parsed as JSON and indexed by title. One test
 * loads each entry as a diagram of its own and compares it with the entry's title, its width and
 * the template names. The other turns three entries into a small level, lints it and plays it to a
 * win, so an entry must work inside a page as well as alone. Both tests need the real assets
 * folder, since the command and the template names read from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "level/diagram/DiagramReader.h"
#include "tools/lint/DiagramLinter.h"
#include "tools/lint/TemplateNames.h"
#include "tools/palette/PaletteCommand.h"
#include "tools/play/PlayCommand.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// The order of the pairs matters: "&amp;" has to come last, so that exactly one level of escaping
// is removed. "&amp;lt;" ends as "&lt;", whereas decoding "&amp;" first would go on to turn it
// into "<". Each search resumes after the text just put in, so a replacement is not scanned again
// for the same pair.
std::string Unescape(std::string s) {
    for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// The library's entries by title, read back as draw.io reads the file: the JSON array inside
// <mxlibrary>, each entry's model as the page of a diagram.
std::map<std::string, nlohmann::json> ReadLibrary(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const std::string open = "<mxlibrary>", close = "</mxlibrary>";
    // rfind with position 0 can match only at the very start, which makes this a starts-with test.
    // The substr below relies on it, as it skips the length of the opening tag without searching
    // for it.
    EXPECT_EQ(text.rfind(open, 0), 0u);
    EXPECT_NE(text.find(close), std::string::npos);
    // With exceptions turned off, malformed JSON gives a discarded value, which then fails the
    // is_array check instead of throwing out of the helper.
    nlohmann::json list = nlohmann::json::parse(Unescape(text.substr(open.size(), text.find(close) - open.size())), nullptr, false);
    EXPECT_TRUE(list.is_array());
    std::map<std::string, nlohmann::json> byTitle;
    // A title that occurs twice keeps its last entry, so callers see one entry for each title.
    for (auto& e : list) byTitle[e.at("title").get<std::string>()] = e;
    return byTitle;
}

// The entry's one object, with its id and place set, ready to drop into a page.
std::string Placed(const nlohmann::json& entry, const std::string& id, int x, int y, const std::string& ends = "") {
    std::string xml = entry.at("xml").get<std::string>();
    // The 9 is the length of "</object>", so the cut runs from the opening tag through the end of
    // the closing one and leaves the entry's surrounding model behind.
    std::string object = xml.substr(xml.find("<object"), xml.find("</object>") + 9 - xml.find("<object"));
    // The object carries id 2 in its own model. Giving it a new id lets several entries share one
    // page and lets a rope name its ends.
    object = std::regex_replace(object, std::regex("id=\"2\""), "id=\"" + id + "\"");
    object = std::regex_replace(object, std::regex("<mxGeometry "), "<mxGeometry x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" ");
    // Only a link passes ends: the source and target attributes go in right after edge="1", on the
    // cell that draws the link.
    if (!ends.empty()) object = std::regex_replace(object, std::regex("edge=\"1\""), "edge=\"1\" " + ends);
    return object;
}

TEST(Palette, EveryEntryReadsBackAsAPieceOrLinkOfTheGame) {
    const fs::path file = fs::temp_directory_path() / "wf-palette.xml";
    std::ostringstream out, err;
    PaletteCommand palette;
    ASSERT_EQ(palette.Run({"--out", file.string(), "--content", WF_ASSETS_DIR}, out, err), 0) << err.str();
    auto entries = ReadLibrary(file);
    auto templates = TemplateNames::Read(fs::path(WF_ASSETS_DIR) / "Prefabs");
    ASSERT_TRUE(templates);
    // These titles must be present, but the library may hold more; the loop below checks whatever
    // it finds.
    for (const char* name : {"Hook", "Base", "Cat", "SCat", "Drain", "BadDog", "Water", "Bone", "Rope", "Chain", "moving",
                             "BaseTarget", "BaseCut"})
        EXPECT_TRUE(entries.count(name)) << name;
    for (const auto& [title, e] : entries) {
        // The entry's xml is already a whole graph model, so it needs just the file and diagram
        // tags around it to load as a level page.
        auto read = DiagramReader::LoadDiagramWithContent("<mxfile><diagram>" + e.at("xml").get<std::string>() + "</diagram></mxfile>", title);
        ASSERT_TRUE(read) << title << ": " << read.Error;
        const auto& objs = read.File->Diagram->GraphModel->Root->Objs;
        ASSERT_EQ(objs.size(), 1u) << title;
        EXPECT_EQ(objs[0].Prefab.value_or(""), title);
        ASSERT_TRUE(objs[0].Cell && objs[0].Cell->Geometry) << title;
        EXPECT_EQ(objs[0].Cell->Geometry->Width, e.at("w").get<float>()) << title;
        // These five titles are exempt from the template lookup. The lookup also skips links, as
        // only a cell with Vertex 1 is treated as a piece.
        const bool keyword = title == "Hook" || title == "Base" || title == "Cat" || title == "SCat" || title == "Drain";
        if (objs[0].Cell->Vertex == 1 && !keyword) {
            EXPECT_TRUE(templates->count(title)) << title << " names no template";
        }
    }
}

TEST(Palette, ADiagramMadeOfItsEntriesLintsCleanAndPlays) {
    const fs::path file = fs::temp_directory_path() / "wf-palette-level.xml";
    std::ostringstream out, err;
    PaletteCommand palette;
    ASSERT_EQ(palette.Run({"--out", file.string(), "--content", WF_ASSETS_DIR}, out, err), 0) << err.str();
    auto e = ReadLibrary(file);
    // Cells 0 and 1 are the root cells that the placed objects sit beside. A title absent from the
    // library would make operator[] add a null entry, and Placed would then throw on its
    // at("xml").
    const std::string page = "<mxfile><diagram id=\"p\" name=\"p\"><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>" +
                             Placed(e["Hook"], "h", 505, 100) + Placed(e["Cat"], "c", 440, 400) +
                             Placed(e["Rope"], "r", 0, 0, "source=\"h\" target=\"c\"") +
                             "</root></mxGraphModel></diagram></mxfile>";
    const fs::path level = fs::temp_directory_path() / "wf-palette-level.drawio";
    // The temporary stream is destroyed at the end of this statement, so the page is flushed and
    // closed before the linter and the play open it.
    std::ofstream(level, std::ios::binary) << page;

    DiagramLinter linter(TemplateNames::Read(fs::path(WF_ASSETS_DIR) / "Prefabs"));
    LintReport report = linter.Lint(DiagramReader::LoadDiagram(level));
    EXPECT_FALSE(report.HasErrors());
    // The single rope is the edge given the id r above, the same id that the cut below names.
    EXPECT_EQ(report.ropes, 1);
    PlayCommand play;
    std::ostringstream timeline;
    EXPECT_EQ(play.Run({level.string(), "--cut", "r@0.3"}, timeline, err), 0) << timeline.str() << err.str();
}

}  // namespace
}  // namespace wf
