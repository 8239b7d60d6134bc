/*
 * Reads draw.io diagrams from files and from text built in place, and checks the list of map
 * objects that comes out. LoadDiagram takes a path and LoadDiagramWithContent takes the text
 * itself; both give a DiagramReadResult that is true on success and otherwise carries an Error.
 * Page wraps loose cells into a plain document, while CompressedPage and UrlEncodeAll build the
 * packed form. Objects and Find then look into the first page, which is the only one that becomes
 * a map, and they may be used only after the result has been found good.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Resources.h"
#include "level/diagram/DiagramReader.h"

namespace wf {
namespace {

// The project's own draw.io files, of the forms draw.io saves (drawio/README.md says which).
std::string OwnFixture(const std::string& name) { return std::string(WF_TEST_FIXTURES) + "/diagram/drawio/" + name; }

// Files saved by draw.io itself and by other projects, kept beside the repository when available.
std::filesystem::path SharedFixtures() { return std::filesystem::path(WF_SHARED_FIXTURES) / "drawio"; }

// Follows file, page, model and root without checking any of them, so each must be present. A file
// without pages also reads as a success but has no Diagram, and must not be passed here.
const std::vector<Mxobject>& Objects(const DiagramReadResult& r) {
    return r.File->Diagram->GraphModel->Root->Objs;
}

// The pointer leads into the result's own list, so the result has to outlive it. An unknown id
// gives null, which the callers assert on before they read a field.
const Mxobject* Find(const DiagramReadResult& r, const std::string& id) {
    for (const Mxobject& o : Objects(r))
        if (o.Id == id) return &o;
    return nullptr;
}

// Cells 0 and 1 are the root and the default layer that draw.io puts into each page. They are
// plain mxCells, so they add nothing to the object count.
std::string Page(const std::string& cells) {
    return "<mxfile><diagram name=\"p\"><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>" + cells +
           "</root></mxGraphModel></diagram></mxfile>";
}

// The tables fill these fields by position, so their order matters. pages counts the whole file,
// while objects and edges count the first page only.
struct FileCase {
    std::string file;
    int pages;
    bool compressed;
    bool userObject;
    size_t objects;
    size_t edges;
};

// A failed ASSERT leaves only this function, so the caller's loop still goes on to the next file.
void ExpectReads(const FileCase& c) {
    SCOPED_TRACE(c.file);
    DiagramReadResult r = DiagramReader::LoadDiagram(c.file);
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Pages, c.pages);
    EXPECT_EQ(r.Compressed, c.compressed);
    EXPECT_EQ(r.UsedUserObject, c.userObject);
    ASSERT_EQ(Objects(r).size(), c.objects);
    size_t edges = 0;
    // The bool adds 1 for each object whose cell is an edge; an object without a cell adds 0 and
    // is not dereferenced.
    for (const Mxobject& o : Objects(r)) edges += o.Cell && o.Cell->Edge == 1;
    EXPECT_EQ(edges, c.edges);
}

// A compressed page as draw.io writes one: the model URL-encoded, raw DEFLATE, Base64. The model
// comes from next() piece by piece (empty when done), so a huge one never sits in memory.
std::string CompressedPage(const std::function<std::string()>& next) {
    z_stream zs;
    // Zeroed allocator fields make zlib use its own allocation functions.
    std::memset(&zs, 0, sizeof zs);
    // The negative window size asks for raw DEFLATE, with no zlib or gzip header around it, which
    // is the form draw.io stores.
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string packed;
    char out[65536];
    for (bool done = false; !done;) {
        // The piece must live until the inner loop ends, because next_in points into it. An empty
        // piece has no input but switches to Z_FINISH, which writes out what the compressor still
        // holds.
        std::string piece = next();
        done = piece.empty();
        zs.next_in = reinterpret_cast<Bytef*>(piece.data());
        zs.avail_in = static_cast<uInt>(piece.size());
        // A completely filled buffer means that more output may be waiting, so deflate is called
        // again until it leaves room. Stopping after one call could lose data.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out);
            zs.avail_out = sizeof out;
            deflate(&zs, done ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out, sizeof out - zs.avail_out);
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    // Three bytes become four characters of six bits each, and missing bytes are padded: a lone
    // 'h' (0x68) gives 26, then 0, so "aA==".
    for (size_t i = 0; i < packed.size(); i += 3) {
        // Without the cast a byte above 127 could be a negative char and set bits that belong to
        // the other characters.
        unsigned n = static_cast<unsigned char>(packed[i]) << 16;
        if (i + 1 < packed.size()) n |= static_cast<unsigned char>(packed[i + 1]) << 8;
        if (i + 2 < packed.size()) n |= static_cast<unsigned char>(packed[i + 2]);
        b64 += abc[(n >> 18) & 63];
        b64 += abc[(n >> 12) & 63];
        b64 += i + 1 < packed.size() ? abc[(n >> 6) & 63] : '=';
        b64 += i + 2 < packed.size() ? abc[n & 63] : '=';
    }
    return "<mxfile><diagram name=\"p\">" + b64 + "</diagram></mxfile>";
}

std::string UrlEncodeAll(const std::string& text) {
    std::string out;
    char buf[4];
    // Unsigned for the same reason: a negative value would print as more than two digits. With two
    // digits, '<' becomes %3C, and that plus the closing zero fills buf exactly.
    for (unsigned char c : text) {
        std::snprintf(buf, sizeof buf, "%%%02X", c);
        out += buf;
    }
    return out;
}

TEST(DiagramReader, ACompressedPageIsDecodedAcrossPiecesAndCappedInSize) {
    // Every character encoded, so that many %XX sequences straddle the inflater's pieces.
    std::string cells;
    for (int i = 0; i < 400; ++i)
        cells += "<object id=\"o" + std::to_string(i) + "\" prefab=\"Bone\"><mxCell style=\"s\" vertex=\"1\">"
                 "<mxGeometry x=\"" + std::to_string(i) + "\" y=\"5\" as=\"geometry\"/></mxCell></object>";
    const std::string model = "<mxGraphModel><root>" + cells + "</root></mxGraphModel>";
    bool given = false;
    // Hands over the whole model at the first call and an empty string at the second, which is
    // what ends the loop in CompressedPage.
    DiagramReadResult r = DiagramReader::LoadDiagramWithContent(CompressedPage([&] {
        if (given) return std::string();
        given = true;
        return UrlEncodeAll(model) + "%4";  // an unfinished sequence at the end stays as written
    }));
    ASSERT_TRUE(r) << r.Error;
    EXPECT_TRUE(r.Compressed);
    ASSERT_EQ(Objects(r).size(), 400u);
    // The last object is checked because a sequence lost or doubled where two pieces meet would
    // damage what follows it.
    EXPECT_EQ(Objects(r)[399].Id, "o399");
    EXPECT_FLOAT_EQ(Objects(r)[399].Cell->Geometry->X, 399);

    // Some kilobytes of compressed blanks that would inflate to 80 MB.
    int left = 80;
    // Eighty pieces of 1 MB each pass the 64 MB cap, yet only one piece at a time is held here.
    // The second argument is the name that the error has to begin with.
    DiagramReadResult bomb = DiagramReader::LoadDiagramWithContent(
        CompressedPage([&] { return left-- > 0 ? std::string(size_t{1} << 20, ' ') : std::string(); }), "bomb");
    EXPECT_FALSE(bomb);
    EXPECT_NE(bomb.Error.find("bomb: "), std::string::npos) << bomb.Error;
    EXPECT_NE(bomb.Error.find("inflates to more than 64 MB"), std::string::npos) << bomb.Error;
}

TEST(DiagramReader, ReadsDrawioFilesOfEveryForm) {
    // The first file has two pages, but its 5 objects and 1 edge are those of the first page.
    for (const FileCase& c : std::vector<FileCase>{
             {OwnFixture("compressed-two-pages-userobject-omitted-xy.drawio"), 2, true, true, 5, 1},
             {OwnFixture("uncompressed-objects-edges-placeholders-omitted-xy.drawio"), 1, false, false, 8, 2},
             {OwnFixture("compressed-object-and-userobject-multiline-attrs.drawio"), 1, true, true, 4, 1},
         })
        ExpectReads(c);
}

TEST(DiagramReader, KeepsConnectorEndsAndOmittedCoordinatesAsZero) {
    DiagramReadResult edges = DiagramReader::LoadDiagram(OwnFixture("uncompressed-objects-edges-placeholders-omitted-xy.drawio"));
    ASSERT_TRUE(edges) << edges.Error;
    const Mxobject* rope = Find(edges, "rope1");
    ASSERT_TRUE(rope && rope->Cell);
    EXPECT_EQ(rope->Prefab, "Rope");
    // A connector names its ends by object id, which is how a rope is tied to its hook and its
    // cat.
    EXPECT_EQ(rope->Cell->Source, "hook1");
    EXPECT_EQ(rope->Cell->Target, "cat1");
    const Mxobject* hook = Find(edges, "hook1");  // beside a plugin element, inside a container
    ASSERT_TRUE(hook && hook->Cell && hook->Cell->Geometry);
    // The file leaves x out and gives y as 40, so one missing coordinate must not affect the
    // other.
    EXPECT_FLOAT_EQ(hook->Cell->Geometry->X, 0);
    EXPECT_FLOAT_EQ(hook->Cell->Geometry->Y, 40);
    const Mxobject* base = Find(edges, "base1");
    ASSERT_TRUE(base && base->Cell && base->Cell->Geometry);
    EXPECT_FLOAT_EQ(base->Cell->Geometry->Height, 0);
    EXPECT_FLOAT_EQ(base->Cell->Geometry->Width, 400);

    DiagramReadResult pages = DiagramReader::LoadDiagram(OwnFixture("compressed-two-pages-userobject-omitted-xy.drawio"));
    ASSERT_TRUE(pages) << pages.Error;
    EXPECT_EQ(Find(pages, "sketch1"), nullptr);  // the second page is not the level
    const Mxobject* cat = Find(pages, "cat1");
    ASSERT_TRUE(cat && cat->Cell && cat->Cell->Geometry);
    // Here both coordinates are left out; the geometry must still exist and read as 0,0 instead of
    // being absent.
    EXPECT_FLOAT_EQ(cat->Cell->Geometry->X, 0);
    EXPECT_FLOAT_EQ(cat->Cell->Geometry->Y, 0);
    EXPECT_EQ(cat->Cell->Style, "rounded=1;html=1;rotation=-90;");
    const Mxobject* compressedHook = Find(pages, "hook1");
    ASSERT_TRUE(compressedHook && compressedHook->Cell && compressedHook->Cell->Geometry);
    EXPECT_FLOAT_EQ(compressedHook->Cell->Geometry->X, 460);
    EXPECT_FLOAT_EQ(compressedHook->Cell->Geometry->Y, 0);
}

TEST(DiagramReader, ReadsDrawioFilesSavedElsewhere) {
    // These files lie outside the repository, so a machine without them skips the test and does
    // not fail it.
    if (!std::filesystem::is_directory(SharedFixtures()))
        GTEST_SKIP() << SharedFixtures().string() << " is absent; the files saved by other programs are not read";
    auto shared = [](const char* name) { return (SharedFixtures() / name).string(); };
    for (const FileCase& c : std::vector<FileCase>{
             {shared("uncompressed-object-placeholders-container-points.drawio"), 1, false, false, 4, 0},
             {shared("compressed-2pages-userobject-rotations-floorplan.drawio"), 2, true, true, 4, 0},
             {shared("uncompressed-2pages-object-root-layer-plugin-children-attackgraph.drawio"), 2, false, false, 30, 13},
             {shared("compressed-object-and-userobject-multiline-attrs-family.drawio"), 1, true, true, 22, 10},
             {shared("uncompressed-object-edges-placeholders-omitted-xy-parse-tree.drawio"), 1, false, false, 23, 11},
         })
        ExpectReads(c);

    DiagramReadResult r = DiagramReader::LoadDiagram(shared("uncompressed-object-edges-placeholders-omitted-xy-parse-tree.drawio"));
    ASSERT_TRUE(r) << r.Error;
    const Mxobject* edge = Find(r, "APVoGTpeWAH_w8hecpKW-12");
    const Mxobject* solution = Find(r, "solution");
    ASSERT_TRUE(edge && edge->Cell && solution && solution->Cell && solution->Cell->Geometry);
    EXPECT_EQ(edge->Cell->Source, "solution");
    EXPECT_EQ(edge->Cell->Target, "first-assignment");
    EXPECT_FLOAT_EQ(solution->Cell->Geometry->X, 230);
    EXPECT_FLOAT_EQ(solution->Cell->Geometry->Height, 50);
}

TEST(DiagramReader, ReadsTheFirstPageOnly) {
    // The pages hold one and two objects, so each mistake shows in the count: merging them would
    // give 3, and taking the last page would give 2.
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
    // hint and Hint differ only in case and go to separate members, so attribute names must be
    // matched exactly. The values stay text as written, even ones that look odd such as scale -2
    // or hint x; the reader does not judge them.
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
    // A missing source stays empty and does not become an empty string, whereas a missing x reads
    // as 0.
    EXPECT_FALSE(d.Cell->Source.has_value());
    EXPECT_FLOAT_EQ(d.Cell->Geometry->X, 0);  // left out by draw.io when 0
    EXPECT_FLOAT_EQ(d.Cell->Geometry->Y, 40.5f);
    EXPECT_FLOAT_EQ(d.Cell->Geometry->Height, 75);
    const Mxobject& bare = Objects(r)[1];
    EXPECT_FALSE(bare.Prefab.has_value());
    // An object without an inner mxCell is still listed, so code that walks the list has to check
    // Cell before using it.
    EXPECT_FALSE(bare.Cell.has_value());
    // One UserObject is enough to set the flag, even beside a plain object.
    EXPECT_TRUE(r.UsedUserObject);
}

TEST(DiagramReader, ByteOrderMarkAndWindowsLineEndsReadTheSame) {
    std::string plain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                        Page("<object id=\"h\" prefab=\"Hook\"><mxCell style=\"a\" vertex=\"1\">\n"
                             "<mxGeometry x=\"460\" y=\"100\" as=\"geometry\"/></mxCell></object>\n");
    // The mark stands before the XML declaration, which must otherwise be the very first thing in
    // a document, so the reader has to take it off or accept it.
    std::string windows = "\xEF\xBB\xBF";
    for (char ch : plain) {
        // Each \n becomes \r\n, including those between the elements, so the line ends must not
        // turn into content or hide the geometry.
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
    // Three stages can refuse a text: the XML itself, the document element, and the content of the
    // page. An empty page gets the same message as one that cannot be unpacked.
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
        // The name given with the text has to appear in the error, as it is the only hint at which
        // level is broken.
        EXPECT_NE(r.Error.find("Level9s0"), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << r.Error;
    }
}

TEST(DiagramReader, AFileWithoutPagesOrPiecesIsAnEmptyMap) {
    // Both inputs succeed but differ in shape. Without a page there is no Diagram at all, so the
    // test looks at it directly; a page with only plain cells has a root with an empty list, which
    // Objects can read.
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
        // Asserted before the dereference below, so a level that is not found stops the test here.
        ASSERT_TRUE(file);
        DiagramReadResult r = DiagramReader::LoadDiagram(*file);
        ASSERT_TRUE(r) << r.Error;
        // The reader would accept a compressed level as well; this check holds the shipped ones to
        // the plain form, so saving one of them compressed fails here.
        EXPECT_FALSE(r.Compressed);
        EXPECT_FALSE(Objects(r).empty());
    }
}

}  // namespace
}  // namespace wf
