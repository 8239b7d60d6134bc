#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "level/diagram/DiagramReader.h"

namespace wf {
namespace {

std::string Fixture(const std::string& name) { return std::string(WF_SHARED_FIXTURES) + "/drawio/" + name; }

const std::vector<Mxobject>& Objects(const DiagramReadResult& r) {
    return r.File->Diagram->GraphModel->Root->Objs;
}

std::string Page(const std::string& cells) {
    return "<mxfile><diagram name=\"p\"><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>" + cells +
           "</root></mxGraphModel></diagram></mxfile>";
}

TEST(DiagramReader, ReadsEveryRealDrawioFile) {
    struct Case {
        const char* file;
        int pages;
        bool compressed;
        bool userObject;
        size_t objects;
        size_t edges;
    };
    for (const Case& c : std::vector<Case>{
             {"uncompressed-object-placeholders-container-points.drawio", 1, false, false, 4, 0},
             {"compressed-2pages-userobject-rotations-floorplan.drawio", 2, true, true, 4, 0},
             {"uncompressed-2pages-object-root-layer-plugin-children-attackgraph.drawio", 2, false, false, 30, 13},
             {"compressed-object-and-userobject-multiline-attrs-family.drawio", 1, true, true, 22, 10},
             {"uncompressed-object-edges-placeholders-omitted-xy-parse-tree.drawio", 1, false, false, 23, 11},
         }) {
        SCOPED_TRACE(c.file);
        DiagramReadResult r = DiagramReader::LoadDiagram(Fixture(c.file));
        ASSERT_TRUE(r) << r.Error;
        EXPECT_EQ(r.Pages, c.pages);
        EXPECT_EQ(r.Compressed, c.compressed);
        EXPECT_EQ(r.UsedUserObject, c.userObject);
        ASSERT_EQ(Objects(r).size(), c.objects);
        size_t edges = 0;
        for (const Mxobject& o : Objects(r)) edges += o.Cell && o.Cell->Edge == 1;
        EXPECT_EQ(edges, c.edges);
    }
}

TEST(DiagramReader, KeepsConnectorEndsAndGeometryOfARealFile) {
    DiagramReadResult r =
        DiagramReader::LoadDiagram(Fixture("uncompressed-object-edges-placeholders-omitted-xy-parse-tree.drawio"));
    ASSERT_TRUE(r) << r.Error;
    const Mxobject* edge = nullptr;
    const Mxobject* solution = nullptr;
    for (const Mxobject& o : Objects(r)) {
        if (o.Id == "APVoGTpeWAH_w8hecpKW-12") edge = &o;
        if (o.Id == "solution") solution = &o;
    }
    ASSERT_TRUE(edge && edge->Cell && solution && solution->Cell && solution->Cell->Geometry);
    EXPECT_EQ(edge->Cell->Source, "solution");
    EXPECT_EQ(edge->Cell->Target, "first-assignment");
    EXPECT_FLOAT_EQ(solution->Cell->Geometry->X, 230);
    EXPECT_FLOAT_EQ(solution->Cell->Geometry->Height, 50);
}

TEST(DiagramReader, ReadsTheFirstPageOnly) {
    std::string two = "<mxfile><diagram><mxGraphModel><root><object id=\"a\" prefab=\"Hook\"><mxCell/></object>"
                      "</root></mxGraphModel></diagram><diagram><mxGraphModel><root>"
                      "<object id=\"b\"/><object id=\"c\"/></root></mxGraphModel></diagram></mxfile>";
    DiagramReadResult r = DiagramReader::LoadDiagramWithContent(two);
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Pages, 2);
    ASSERT_EQ(Objects(r).size(), 1u);
    EXPECT_EQ(Objects(r)[0].Id, "a");
}

TEST(DiagramReader, MapsAttributesAndLeavesMissingOnesEmpty) {
    DiagramReadResult r = DiagramReader::LoadDiagramWithContent(Page(
        "<mxCell id=\"plain\" vertex=\"1\" parent=\"1\"><mxGeometry x=\"5\" as=\"geometry\"/></mxCell>"
        "<object id=\"d\" prefab=\"Drain\" scale=\"-2\" hint=\"x\" Hint=\"2\" speed=\"0.5\" rope_cut=\"3\" "
        "minX=\"1\" maxX=\"2\" ismoving=\"true\" direction=\"left\" label=\"ignored\">"
        "<mxCell value=\"v\" style=\"rounded=1;rotation=90\" vertex=\"1\" parent=\"1\">"
        "<mxGeometry y=\"40.5\" width=\"150\" height=\"75\" as=\"geometry\"><mxPoint as=\"sourcePoint\"/></mxGeometry>"
        "</mxCell></object><UserObject id=\"bare\"/>"));
    ASSERT_TRUE(r) << r.Error;
    ASSERT_EQ(Objects(r).size(), 2u);  // the plain mxCell is not a piece
    const Mxobject& d = Objects(r)[0];
    EXPECT_EQ(d.Prefab, "Drain");
    EXPECT_EQ(d.Scale, "-2");
    EXPECT_EQ(d.Hint, "x");
    EXPECT_EQ(d.Hint2, "2");
    EXPECT_EQ(d.Speed, "0.5");
    EXPECT_EQ(d.Rope_cut, "3");
    EXPECT_EQ(d.MinX, "1");
    EXPECT_EQ(d.MaxX, "2");
    EXPECT_EQ(d.isMoving, "true");
    EXPECT_EQ(d.Direction, "left");
    ASSERT_TRUE(d.Cell && d.Cell->Geometry);
    EXPECT_EQ(d.Cell->Style, "rounded=1;rotation=90");
    EXPECT_EQ(d.Cell->Vertex, 1);
    EXPECT_FALSE(d.Cell->Source.has_value());
    EXPECT_FLOAT_EQ(d.Cell->Geometry->X, 0);  // left out by draw.io when 0
    EXPECT_FLOAT_EQ(d.Cell->Geometry->Y, 40.5f);
    EXPECT_FLOAT_EQ(d.Cell->Geometry->Height, 75);
    const Mxobject& bare = Objects(r)[1];
    EXPECT_FALSE(bare.Prefab.has_value());
    EXPECT_FALSE(bare.Cell.has_value());
    EXPECT_TRUE(r.UsedUserObject);
}

TEST(DiagramReader, ByteOrderMarkAndWindowsLineEndsReadTheSame) {
    std::string plain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                        Page("<object id=\"h\" prefab=\"Hook\"><mxCell style=\"a\" vertex=\"1\">\n"
                             "<mxGeometry x=\"460\" y=\"100\" as=\"geometry\"/></mxCell></object>\n");
    std::string windows = "\xEF\xBB\xBF";
    for (char ch : plain) {
        if (ch == '\n') windows += '\r';
        windows += ch;
    }
    DiagramReadResult r = DiagramReader::LoadDiagramWithContent(windows);
    ASSERT_TRUE(r) << r.Error;
    ASSERT_EQ(Objects(r).size(), 1u);
    EXPECT_EQ(Objects(r)[0].Prefab, "Hook");
    EXPECT_FLOAT_EQ(Objects(r)[0].Cell->Geometry->X, 460);
}

TEST(DiagramReader, RefusesWhatIsNotALevelDiagram) {
    struct Case {
        std::string text;
        std::string errorPart;
    };
    for (const Case& c : std::vector<Case>{
             {"<mxfile><diagram>", "not well-formed XML"},
             {"", "not well-formed XML"},
             {"<mxGraphModel><root/></mxGraphModel>", "document element is <mxGraphModel>"},
             {"<mxfile><diagram>not base64 at all!</diagram></mxfile>", "neither a model nor compressed"},
             {"<mxfile><diagram name=\"empty\"/></mxfile>", "neither a model nor compressed"},
             {"<mxfile><diagram>aGVsbG8=</diagram></mxfile>", "neither a model nor compressed"},  // not DEFLATE
         }) {
        SCOPED_TRACE(c.text);
        DiagramReadResult r = DiagramReader::LoadDiagramWithContent(c.text, "Level9s0");
        EXPECT_FALSE(r);
        EXPECT_NE(r.Error.find("Level9s0"), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << r.Error;
    }
}

TEST(DiagramReader, AFileWithoutPagesOrPiecesIsAnEmptyMap) {
    DiagramReadResult none = DiagramReader::LoadDiagramWithContent("<mxfile/>");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.File->Diagram.has_value());
    DiagramReadResult plain = DiagramReader::LoadDiagramWithContent(Page("<mxCell id=\"2\" vertex=\"1\"/>"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(Objects(plain).empty());
}

TEST(DiagramReader, ReadsTheShippedLevels) {
    for (const char* name : {"MapConfig/Level1s0", "MapConfig/Level2s0", "MapConfig/Level2s1"}) {
        SCOPED_TRACE(name);
        auto file = Resources::Resolve(name, ".drawio");
        ASSERT_TRUE(file);
        DiagramReadResult r = DiagramReader::LoadDiagram(*file);
        ASSERT_TRUE(r) << r.Error;
        EXPECT_FALSE(r.Compressed);
        EXPECT_FALSE(Objects(r).empty());
    }
}

}  // namespace
}  // namespace wf
