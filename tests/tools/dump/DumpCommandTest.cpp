/*
 * Runs the dump command on small diagrams written to the temporary folder and checks what it
 * prints and returns. The first test parses the printed JSON and compares pieces, hint order,
 * ropes, bases and join data with the diagram. The second gives it a file that is cut short and
 * looks for the error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tools/dump/DumpCommand.h"

namespace wf {
namespace {

// Wraps the cells in the fixed outer elements. The unnamed stream closes at the end of its
// statement, so the file is complete before the path is returned.
std::filesystem::path WriteDiagram(const std::string& name, const std::string& body) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << "<mxfile><diagram><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>"
                        << body << "</root></mxGraphModel></diagram></mxfile>";
    return path;
}

TEST(DumpCommand, PrintsTheBuiltMap) {
    // A cat on two hooks, a base holding it, a base-cut link from the base to the cat.
    auto file = WriteDiagram(
        "wf-dump-test.drawio",
        R"(<object id="h1" prefab="Hook"><mxCell style="" vertex="1"><mxGeometry x="150" y="100" width="40" height="40" as="geometry"/></mxCell></object>
           <object id="h2" prefab="Hook"><mxCell style="" vertex="1"><mxGeometry x="850" y="100" width="40" height="40" as="geometry"/></mxCell></object>
           <object id="c" prefab="Cat"><mxCell style="" vertex="1"><mxGeometry x="440" y="400" width="150" height="150" as="geometry"/></mxCell></object>
           <object id="r1" prefab="Rope" hint="2"><mxCell style="" edge="1" source="h1" target="c"><mxGeometry relative="1" as="geometry"/></mxCell></object>
           <object id="r2" prefab="Rope" hint="1"><mxCell style="" edge="1" source="h2" target="c"><mxGeometry relative="1" as="geometry"/></mxCell></object>)");
    DumpCommand dump;
    std::ostringstream out, err;
    ASSERT_EQ(dump.Run({file.string()}, out, err), 0) << err.str();
    auto j = nlohmann::json::parse(out.str());
    ASSERT_EQ(j["pieces"].size(), 3u);
    EXPECT_EQ(j["pieces"][0]["id"], "h1");
    // A hook has no type. Indexing a non-const json yields null for a missing key as well, so an
    // absent member passes too.
    EXPECT_EQ(j["pieces"][0]["type"], nullptr);
    EXPECT_EQ(j["pieces"][2]["type"], "Cat");
    EXPECT_NEAR(j["pieces"][2]["y"].get<float>(), 3.5f, 1e-4);
    // Ordered by hint number and not by place in the file: r2 carries 1 and r1 carries 2.
    EXPECT_EQ(j["hint"], (nlohmann::json{"r2", "r1"}));
    ASSERT_EQ(j["ropes"].size(), 2u);
    EXPECT_EQ(j["ropes"][0]["hint"], 2);
    EXPECT_GT(j["ropes"][0]["segments"].get<int>(), 3);
    ASSERT_EQ(j["bases"].size(), 1u) << "the V-hang gets its automatic base";
    EXPECT_EQ(j["bases"][0]["automatic"], true);
    EXPECT_EQ(j["bases"][0]["connectedTo"], "c");
    ASSERT_EQ(j["joinData"].size(), 1u);
    EXPECT_EQ(j["joinData"][0]["holds"], "c");
    // The rope scan and the base's own collection both list the cat's ropes: either cut releases it.
    auto released = j["joinData"][0]["ropes"].get<std::vector<std::string>>();
    // Compared as sets, since a rope listed twice or in another order means the same.
    EXPECT_EQ(std::set<std::string>(released.begin(), released.end()), (std::set<std::string>{"r1", "r2"}));
    std::filesystem::remove(file);
}

TEST(DumpCommand, ReportsAReadErrorWithStatusOne) {
    auto file = std::filesystem::temp_directory_path() / "wf-dump-bad.drawio";
    std::ofstream(file) << "<mxfile><diagram>";
    DumpCommand dump;
    std::ostringstream out, err;
    EXPECT_EQ(dump.Run({file.string()}, out, err), 1);
    // The status alone is not enough: no partial map may reach out, and the message must name the
    // file.
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("wf-dump-bad.drawio"), std::string::npos);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace wf
