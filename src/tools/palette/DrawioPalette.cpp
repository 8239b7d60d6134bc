/*
 * Turns the map template's PuzzleController into draw.io shapes and packs them as one library
 * text. Entries finds the controller, reads its lists of pieces and ropes, and hands the names to
 * Piece or Connector, which write a small diagram around each; PictureStyle gives a piece its look
 * by following its template to a sprite file and embedding that file's bytes. Library then puts
 * the finished entries into JSON inside an XML element. Text is nested in several formats on the
 * way, so the escaping in Escape and in Library are separate layers and both are needed.
 */
#include "tools/palette/DrawioPalette.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "level/diagram/PrefabKeywords.h"

namespace wf {
namespace {

using nlohmann::json;

// What a piece is drawn at in a diagram: 150 pixels a side is scale 1; hooks and bases keep no size.
constexpr int kPieceSide = 150;
constexpr int kPointSide = 30;
constexpr const char* kMapTemplate = "Prefabs/Maps/map demo";

// Packs three bytes at a time into 24 bits and writes them as four 6-bit letters: "Man" becomes
// "TWFu". The casts to uint8_t keep bytes above 127 from turning negative where char is signed,
// which would spill ones over the neighbouring bytes.
std::string Base64(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += abc[(v >> s) & 63];
    }
    // One or two bytes are left over: missing bits count as zero and "=" fills the group to four
    // letters, so "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i < bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Makes text fit for a double-quoted XML attribute. It goes character by character over the input,
// so the ampersands it writes are not escaped again.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Gives the parsed template, or nullopt when IsSafeRelative refuses the name, the file cannot be
// read or the text is not valid JSON. The name comes without ".json", which is added here.
std::optional<json> ReadTemplate(const std::filesystem::path& content, const std::string& resource) {
    if (!Resources::IsSafeRelative(resource)) return std::nullopt;
    std::optional<std::string> text = Resources::ReadFile(content / (resource + ".json"));
    if (!text) return std::nullopt;
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The picture a template shows first: the sprite of its first sprite renderer, depth first, on
// objects that start active.
std::string FirstSprite(const json& object) {
    // Returning here leaves out the whole branch: children of an inactive object are not searched
    // either. A missing "active" counts as active.
    if (!object.is_object() || !object.value("active", true)) return "";
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
        for (const json& c : *comps)
            if (c.is_object() && c.value("type", "") == "SpriteRenderer" && c.contains("sprite") && c["sprite"].is_string())
                return c["sprite"].get<std::string>();
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
            if (std::string s = FirstSprite(child); !s.empty()) return s;
    return "";
}

// The template's picture as a style's image entry; a plain box when it has none.
std::string PictureStyle(const std::filesystem::path& content, const std::string& templatePath) {
    const std::string box = "rounded=1;whiteSpace=wrap;html=1;fillColor=#FFF3E0;strokeColor=#E65100;";
    std::optional<json> t = ReadTemplate(content, templatePath);
    std::string sprite = t ? FirstSprite(*t) : "";
    if (sprite.empty() || !Resources::IsSafeRelative(sprite)) return box;
    std::optional<std::string> bytes = Resources::ReadFile(content / sprite);
    if (!bytes) return box;
    const char* mime = sprite.ends_with(".svg") ? "image/svg+xml" : "image/png";
    // draw.io keeps a data address without ";base64": the style's entries are split at ";".
    return Str("shape=image;verticalLabelPosition=bottom;verticalAlign=top;imageAspect=1;aspect=fixed;image=data:", mime,
               ",", Base64(*bytes), ";");
}

const char* kHead = "<mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>";
const char* kTail = "</root></mxGraphModel>";

// The name and the style are escaped here, but extra is pasted in as it is, so it must start with
// a space and already be valid attribute text, as rope_cut="2" is.
DrawioPalette::Entry Piece(const std::string& prefab, const std::string& style, int side, const std::string& extra = "") {
    std::string xml = Str(kHead, "<object label=\"", Escape(prefab), "\" prefab=\"", Escape(prefab), "\"", extra,
                          " id=\"2\"><mxCell style=\"", Escape(style), "\" vertex=\"1\" parent=\"1\"><mxGeometry width=\"",
                          side, "\" height=\"", side, "\" as=\"geometry\"/></mxCell></object>", kTail);
    return {prefab, xml, side, side};
}

DrawioPalette::Entry Connector(const std::string& prefab, const std::string& style, const std::string& extra = "") {
    std::string xml = Str(kHead, "<object label=\"\" prefab=\"", Escape(prefab), "\"", extra, " id=\"2\"><mxCell style=\"",
                          Escape(style), "\" edge=\"1\" parent=\"1\"><mxGeometry width=\"100\" height=\"100\" relative=\"1\" "
                          "as=\"geometry\"><mxPoint y=\"100\" as=\"sourcePoint\"/><mxPoint x=\"100\" as=\"targetPoint\"/>"
                          "</mxGeometry></mxCell></object>", kTail);
    return {prefab, xml, 100, 100};
}

}  // namespace

std::optional<std::vector<DrawioPalette::Entry>> DrawioPalette::Entries(const std::filesystem::path& content, std::string& why) {
    std::optional<json> map = ReadTemplate(content, kMapTemplate);
    const json* controller = nullptr;
    // controller points into map, so map has to stay alive and unchanged for the rest of the
    // function. The loop does not stop at a match: with several controllers the last one counts.
    if (map && map->contains("components") && (*map)["components"].is_array())
        for (const json& c : (*map)["components"])
            if (c.is_object() && c.value("type", "") == "PuzzleController") controller = &c;
    if (!controller) {
        why = Str((content / (std::string(kMapTemplate) + ".json")).string(), ": no map template with a PuzzleController");
        return std::nullopt;
    }
    // Reads one of the controller's lists as pairs. A missing field gives an empty list, an
    // element without a string stringValue is skipped, and a missing gameObject leaves the path
    // empty.
    auto listed = [&](const char* field) {
        std::vector<std::pair<std::string, std::string>> names;  // diagram name, template path
        if (auto list = controller->find(field); list != controller->end() && list->is_array())
            for (const json& e : *list)
                if (e.is_object() && e.contains("stringValue") && e["stringValue"].is_string())
                    names.emplace_back(e["stringValue"].get<std::string>(), e.value("gameObject", ""));
        return names;
    };

    std::vector<Entry> entries;
    std::set<std::string> taken;
    // The first entry with a title stays and later ones are dropped, pieces and connectors alike,
    // so the order of the add calls decides which one wins.
    auto add = [&](Entry e) {
        if (taken.insert(e.title).second) entries.push_back(std::move(e));
    };
    // The builder's keywords first: they win over a template of the same name.
    add(Piece(std::string(PrefabKeywords::Hook), PictureStyle(content, controller->value("Prefab_hook", "Prefabs/Hook")), kPointSide));
    add(Piece(std::string(PrefabKeywords::Base), PictureStyle(content, controller->value("Prefab_Base", "Prefabs/Base")), kPointSide));
    add(Piece(std::string(PrefabKeywords::Cat), PictureStyle(content, "Prefabs/Pieces/Cat"), kPieceSide));
    add(Piece(std::string(PrefabKeywords::SCat), PictureStyle(content, ""), kPieceSide));
    add(Piece(std::string(PrefabKeywords::Drain), PictureStyle(content, "Prefabs/Pieces/Drain"), kPieceSide, " rope_cut=\"2\""));
    for (auto& [name, path] : listed("Prefab_Metronic_List")) {
        // A name a keyword test would catch builds as that keyword, not as its template.
        if (PrefabKeywords::IsHook(name) || PrefabKeywords::IsMovingLink(name) || PrefabKeywords::IsBaseTarget(name)) continue;
        add(Piece(name, PictureStyle(content, path), kPieceSide));
    }
    for (auto& [name, path] : listed("Prefab_Rope")) {
        // The kind is told by the name alone, and the match is case-sensitive: "IronChain" gets
        // the thick dashed line, "chain" the plain one.
        const bool chain = name.find("Chain") != std::string::npos;
        add(Connector(name,
                      chain ? "endArrow=none;html=1;strokeWidth=4;strokeColor=#607D8B;dashed=1;"
                            : "endArrow=none;html=1;strokeWidth=3;strokeColor=#8D6E63;",
                      " hint=\"\""));
    }
    add(Connector(std::string(PrefabKeywords::Moving), "endArrow=classic;html=1;dashed=1;strokeColor=#1E88E5;"));
    add(Connector(std::string(PrefabKeywords::BaseTarget), "endArrow=classic;html=1;strokeColor=#43A047;"));
    add(Connector(std::string(PrefabKeywords::BaseCut), "endArrow=classic;html=1;strokeColor=#E53935;dashed=1;"));
    return entries;
}

std::string DrawioPalette::Library(const std::vector<Entry>& entries) {
    json list = json::array();
    for (const Entry& e : entries) {
        json j{{"xml", e.xml}, {"w", e.w}, {"h", e.h}, {"title", e.title}};
        list.push_back(std::move(j));
    }
    // The array is the element's text: escaped once more for the XML around it.
    std::string text = list.dump();
    // Only the characters that matter in element text are replaced; the JSON's quotes stay. A
    // piece named A&B is A&amp;B in its entry's xml and A&amp;amp;B here, so a reader undoes one
    // layer to get the JSON and another to get the name.
    std::string out = "<mxlibrary>";
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out + "</mxlibrary>\n";
}

}  // namespace wf
