/*
 * Turns draw.io XML into the DiagramFile model. LoadDiagram reads a file and passes its text to
 * LoadDiagramWithContent, which counts the pages and reads the first. A page with an mxGraphModel
 * element goes straight to ReadModel; otherwise its text is unpacked by InflatePage and parsed as
 * a second document. The Read functions copy attribute values into strings, so the model does not
 * depend on the XML documents. Failures come back as text in Error, with File left empty.
 */
#include "level/diagram/DiagramReader.h"

#include <zlib.h>

#include <cstring>
#include <functional>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "level/diagram/ContentNumber.h"

namespace wf {

namespace {

// Gathers 6 bits per character and emits a byte once 8 are held. For "TW" the values are 19 and
// 22, so buffer is 19 * 64 + 22 = 1238 with 12 bits; shifting right by 4 gives 77, the letter "M",
// and 4 bits wait for the next character.
std::optional<std::string> DecodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        // Both the standard and the URL-safe alphabet are accepted, even mixed.
        if (c == '+' || c == '-') return 62;
        if (c == '/' || c == '_') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = value(c);
        // After the first "=" only white space or more "=" may follow.
        if (v < 0 || padding) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Bits already emitted stay in buffer above the waiting ones; the mask removes them.
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Fewer than 8 bits can be left over here and they are dropped, so text without its closing
    // "=" still decodes.
    return out;
}

// decodeURIComponent, fed piece by piece: %XX sequences become bytes, anything else stays as
// written. A sequence cut by a piece's end waits for the next piece.
class UrlDecoder {
public:
    // Keeps a reference, so the string must outlive the decoder.
    explicit UrlDecoder(std::string& out) : out_(out) {}
    void Feed(const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) Put(data[i]);
    }
    // The input has ended: an unfinished sequence stays as written.
    void Finish() {
        out_.append(pending_, pendingSize_);
        pendingSize_ = 0;
    }

private:
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Between calls pending_ holds nothing, a "%", or a "%" and one digit. If one piece ends in
    // "%4" and the next starts with "1", the third character completes the sequence and 4 * 16 + 1
    // = 65 goes out as "A".
    void Put(char c) {
        if (pendingSize_ == 0) {
            if (c == '%')
                pending_[pendingSize_++] = c;
            else
                out_.push_back(c);
            return;
        }
        if (Hex(c) < 0) {  // not a sequence after all; c itself may start one
            // In "%%41" the second "%" flushes the first as plain text and then starts its own
            // sequence, giving "%A". Finish empties pending_, so the nested Put cannot come back
            // to this branch.
            Finish();
            Put(c);
            return;
        }
        pending_[pendingSize_++] = c;
        if (pendingSize_ == 3) {
            out_.push_back(static_cast<char>(Hex(pending_[1]) * 16 + Hex(pending_[2])));
            pendingSize_ = 0;
        }
    }
    std::string& out_;
    char pending_[3] = {};
    size_t pendingSize_ = 0;
};

// Raw DEFLATE inflated piece by piece into sink, which answers false to stop early. False with
// why set when the data is not one complete DEFLATE stream (or the sink stopped it).
bool Inflate(const std::string& data, const std::function<bool(const char*, size_t)>& sink, std::string& why) {
    z_stream zs;
    // Zeroed allocator fields tell zlib to use its default allocation functions; they must be set
    // before the init call.
    std::memset(&zs, 0, sizeof zs);
    // A negative window size selects raw DEFLATE without zlib header or checksum, here with the
    // largest window, 2^15 bytes.
    if (inflateInit2(&zs, -15) != Z_OK) {
        why = "the inflater could not start";
        return false;
    }
    // The cast only satisfies zlib's non-const pointer type; inflate does not write to its input.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // The round that reports Z_STREAM_END may carry output too, so the sink is called before
        // the loop condition looks at rc. When the sink stops the work, why is left as it was and
        // the caller has to word the reason.
        if (!sink(chunk, sizeof chunk - zs.avail_out)) {
            inflateEnd(&zs);
            return false;
        }
        // A stream that stops without its end and without progress is truncated.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            // A completely filled chunk does not count as truncation even with no input left,
            // because zlib may still hold output for another round.
            rc = Z_DATA_ERROR;
            break;
        }
    }
    // Reached by both normal and failed endings; the early return above has to release the stream
    // itself.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        why = "it is not complete DEFLATE data";
        return false;
    }
    return true;
}

// The page's model text. Inflated twice: once only counting, so that a few megabytes of
// compressed zeros stop at DiagramReader::kMaxInflatedBytes without being kept anywhere, then
// into a text of the size now known, URL-decoded on the way.
std::optional<std::string> InflateAndDecode(const std::string& data, std::string& why) {
    // Filled by the sink below; it serves as the size limit's counter, as the clue to why the pass
    // failed, and as the size to reserve.
    size_t inflated = 0;
    const bool fits = Inflate(
        data, [&](const char*, size_t n) { return (inflated += n) <= DiagramReader::kMaxInflatedBytes; }, why);
    if (!fits) {
        // A count above the limit means the sink stopped the pass, which leaves no reason behind.
        // Otherwise why already holds the one from Inflate.
        if (inflated > DiagramReader::kMaxInflatedBytes)
            why = Str("it inflates to more than ", DiagramReader::kMaxInflatedBytes >> 20, " MB");
        return std::nullopt;
    }
    std::string out;
    // Decoding turns three characters into one byte or leaves them alone, so the text never
    // outgrows this reservation.
    out.reserve(inflated);
    UrlDecoder decoder(out);
    // The result is not tested, since the first pass has already run this same data to its end.
    Inflate(
        data,
        [&](const char* bytes, size_t n) {
            decoder.Feed(bytes, n);
            return true;
        },
        why);
    // Without this a text ending in "%" or "%4" would lose those characters.
    decoder.Finish();
    return out;
}

// pugixml's own conversion follows the C locale of the moment; draw.io always writes a point.
// A text that is no number reads as 0 and is noted, for the builder to refuse.
float Float(const pugi::xml_attribute& a, Geometry& g) {
    float v = 0;
    if (ContentNumber::ParseDecimal(a.value(), v)) return v;
    // An attribute that is present but empty lands here as well, since empty text is no number.
    g.Unreadable.push_back(Str(a.name(), " \"", a.value(), "\""));
    return 0.0f;
}

// An attribute that is left out never reaches Float, so it keeps its 0 without being noted as
// unreadable.
void ReadGeometry(const pugi::xml_node& node, Geometry& g) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* n = a.name();
        if (!std::strcmp(n, "x"))
            g.X = Float(a, g);
        else if (!std::strcmp(n, "y"))
            g.Y = Float(a, g);
        else if (!std::strcmp(n, "width"))
            g.Width = Float(a, g);
        else if (!std::strcmp(n, "height"))
            g.Height = Float(a, g);
    }
}

// A present but empty attribute becomes an empty string, which stays distinct from one that is
// missing.
void ReadCell(const pugi::xml_node& node, MxCell& cell) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* n = a.name();
        if (!std::strcmp(n, "value"))
            cell.Value.emplace(a.value());
        else if (!std::strcmp(n, "style"))
            cell.Style.emplace(a.value());
        else if (!std::strcmp(n, "source"))
            cell.Source.emplace(a.value());
        else if (!std::strcmp(n, "target"))
            cell.Target.emplace(a.value());
        else if (!std::strcmp(n, "edge"))
            cell.Edge = a.as_int(0);
        else if (!std::strcmp(n, "vertex"))
            cell.Vertex = a.as_int(0);
    }
    // Geometry is created only when the element exists, so a missing one can be told from one that
    // is all zeros.
    if (pugi::xml_node geometry = node.child("mxGeometry")) ReadGeometry(geometry, cell.Geometry.emplace());
}

void ReadObject(const pugi::xml_node& node, Mxobject& obj) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* n = a.name();
        // The first letter picks the few names worth comparing. Case matters: "hint" and "Hint" go
        // to different fields.
        switch (n[0]) {
            case 'i':
                if (!std::strcmp(n, "id"))
                    obj.Id.emplace(a.value());
                else if (!std::strcmp(n, "ismoving"))
                    obj.isMoving.emplace(a.value());
                break;
            case 'p':
                if (!std::strcmp(n, "prefab")) obj.Prefab.emplace(a.value());
                break;
            case 's':
                if (!std::strcmp(n, "scale"))
                    obj.Scale.emplace(a.value());
                else if (!std::strcmp(n, "speed"))
                    obj.Speed.emplace(a.value());
                break;
            case 'h':
                if (!std::strcmp(n, "hint")) obj.Hint.emplace(a.value());
                break;
            case 'H':
                if (!std::strcmp(n, "Hint")) obj.Hint2.emplace(a.value());
                break;
            case 'm':
                if (!std::strcmp(n, "minX"))
                    obj.MinX.emplace(a.value());
                else if (!std::strcmp(n, "maxX"))
                    obj.MaxX.emplace(a.value());
                break;
            case 'd':
                if (!std::strcmp(n, "direction")) obj.Direction.emplace(a.value());
                break;
            case 'r':
                if (!std::strcmp(n, "rope_cut")) obj.Rope_cut.emplace(a.value());
                break;
            default:
                break;
        }
    }
    if (pugi::xml_node cell = node.child("mxCell")) ReadCell(cell, obj.Cell.emplace());
}

// Without a "root" element the result has no Root, which differs from a Root with no objects. The
// flag is only ever raised here, so the caller must start it at false.
GraphModel ReadModel(const pugi::xml_node& model, bool& usedUserObject) {
    GraphModel gm;
    pugi::xml_node root = model.child("root");
    if (!root) return gm;
    Root& r = gm.Root.emplace();
    // Counted first: growing a vector of these one by one costs more than reading them.
    size_t count = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        const char* n = child.name();
        // A cheap upper bound: a name that merely starts with "o" or "U" is counted too, which
        // costs spare room but no wrong entries. Text nodes have an empty name and add 0.
        count += n[0] == 'o' || n[0] == 'U';
    }
    r.Objs.reserve(count);
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* n = child.name();
        bool object = !std::strcmp(n, "object");
        bool userObject = !object && !std::strcmp(n, "UserObject");
        if (!object && !userObject) continue;  // plain mxCell children carry no properties
        usedUserObject = usedUserObject || userObject;
        ReadObject(child, r.Objs.emplace_back());
    }
    return gm;
}

std::string Where(std::string_view source) { return std::string(source.empty() ? "diagram" : source); }

}  // namespace

// The reason stays empty on success, so a caller's why is overwritten in either case.
std::optional<std::string> DiagramReader::InflatePage(std::string_view pageText, std::string* why) {
    std::string reason;
    std::optional<std::string> text;
    auto bytes = DecodeBase64(pageText);
    // Blank text decodes to no bytes and is reported the same way as characters outside the
    // alphabet.
    if (!bytes || bytes->empty())
        reason = "it is not Base64 text";
    else
        text = InflateAndDecode(*bytes, reason);
    if (why) *why = reason;
    return text;
}

DiagramReadResult DiagramReader::LoadDiagramWithContent(std::string_view xmlContent, std::string_view sourceName) {
    DiagramReadResult result;
    pugi::xml_document doc;
    // load_buffer works on its own copy, so xmlContent is left unchanged.
    pugi::xml_parse_result parsed = doc.load_buffer(xmlContent.data(), xmlContent.size());
    if (!parsed) {
        result.Error = Str(Where(sourceName), ": not well-formed XML at byte ", parsed.offset, ": ",
                           parsed.description());
        return result;
    }
    pugi::xml_node top = doc.document_element();
    if (std::strcmp(top.name(), "mxfile") != 0) {
        result.Error = Str(Where(sourceName), ": the document element is <", top.name(),
                           ">, a level diagram starts with <mxfile>");
        return result;
    }
    DiagramFile file;
    // Counted before the first page is read, so Pages is set even when that page turns out
    // unreadable.
    for (pugi::xml_node d = top.child("diagram"); d; d = d.next_sibling("diagram")) ++result.Pages;
    if (pugi::xml_node page = top.child("diagram")) {
        Diagram& diagram = file.Diagram.emplace();
        if (pugi::xml_node model = page.child("mxGraphModel")) {
            diagram.GraphModel = ReadModel(model, result.UsedUserObject);
        } else {
            // The view points into doc, which lives until the function returns.
            std::string_view text = page.text().get();
            std::string why;
            auto inflated = InflatePage(text, &why);
            if (!inflated) {
                result.Error = Str(Where(sourceName), ": the first page holds neither a model nor compressed content",
                                   " that can be read (", why, ")");
                return result;
            }
            // Parsed where it lies: a copy would double the page's cost.
            pugi::xml_document inner;
            // Parsing in place modifies the buffer and leaves the nodes pointing into it, so
            // inflated must outlive inner and must not be touched while inner is in use.
            pugi::xml_parse_result innerParsed = inner.load_buffer_inplace(inflated->data(), inflated->size());
            pugi::xml_node innerModel = inner.child("mxGraphModel");
            // Broken XML adds the parser's description to the message; sound XML with another top
            // element gives the bare sentence.
            if (!innerParsed || !innerModel) {
                result.Error = Str(Where(sourceName), ": the compressed first page does not hold a model",
                                   innerParsed ? "" : Str(" (", innerParsed.description(), ")"));
                return result;
            }
            result.Compressed = true;
            diagram.GraphModel = ReadModel(innerModel, result.UsedUserObject);
        }
    }
    // File is set only after the error returns are behind, which is what makes the result test
    // true. An mxfile without pages also gets here, with Diagram empty, so callers have to check
    // the nested optionals.
    result.File = std::move(file);
    return result;
}

DiagramReadResult DiagramReader::LoadDiagram(const std::filesystem::path& path) {
    auto text = Resources::ReadFile(path);
    if (!text) {
        DiagramReadResult result;
        result.Error = Str(path.string(), ": cannot be read");
        return result;
    }
    return LoadDiagramWithContent(*text, path.string());
}

}  // namespace wf
