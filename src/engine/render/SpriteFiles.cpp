/*
 * Turns a sprite path into a picture file and its pixel size by parsing the PNG header or the
 * opening svg tag, and remembers the answer, failures included. Find and Peek share one lookup,
 * which fills the cache through Load and empties it when the assets root's generation changes. The
 * pointers they return aim into that cache, so they last only until such a change or Forget clears
 * it.
 */
#include "engine/render/SpriteFiles.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wf {
namespace {

struct Entry {
    std::optional<SpriteFiles::Info> info;
    std::string why;  // when info is missing
};
struct Cache {
    // Map nodes stay put when others are inserted, so a pointer handed out earlier survives later
    // lookups of new sprites.
    std::map<std::string, Entry, std::less<>> infos;
    std::set<std::string, std::less<>> reported;
    // The assets folder the answers belong to, by its generation: comparing paths on every
    // lookup cost more than the lookup itself.
    uint64_t rootGeneration = ~uint64_t{0};
};
Cache& C() {
    static Cache c;
    return c;
}

// Reads a length attribute such as width="120" or width="120px"; percentages do not count.
std::optional<float> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Whitespace must come before the name, so that stroke-width is not taken for width. In
        // stroke-width="2" width="120" the first hit follows a '-' and is skipped; the second
        // yields 120.
        bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' ||
                                   tag[pos - 1] == '\r');
        size_t eq = pos + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (!startOk || eq >= tag.size() || tag[eq] != '=') {
            pos += name.size();
            continue;
        }
        size_t q = eq + 1;
        while (q < tag.size() && tag[q] == ' ') ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
        char quote = tag[q];
        size_t end = tag.find(quote, q + 1);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(q + 1, end - q - 1);
        if (value.find('%') != std::string_view::npos) return std::nullopt;
        float v = 0;
        // Parsing stops at the first character that is not part of the number, so the unit is
        // dropped, not converted. Leading blanks are not skipped and make the value fail.
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || v <= 0) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

// Returns only the last two of the four numbers. "0,0,64,32" becomes "0 0 64 32", since strtof
// skips blanks but not commas, and gives (64, 32).
std::optional<Vec2> ViewBox(std::string_view tag) {
    size_t pos = tag.find("viewBox");
    if (pos == std::string_view::npos) return std::nullopt;
    size_t q = tag.find_first_of("\"'", pos);
    if (q == std::string_view::npos) return std::nullopt;
    size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string value(tag.substr(q + 1, end - q - 1));
    for (char& ch : value)
        if (ch == ',') ch = ' ';
    // strtof reads a point whatever the locale only in the "C" locale, which we never leave.
    float v[4];
    const char* p = value.c_str();
    for (float& f : v) {
        char* next = nullptr;
        f = std::strtof(p, &next);
        // An unmoved pointer means no number was left to read, so a list of fewer than four is
        // refused.
        if (next == p) return std::nullopt;
        p = next;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return Vec2{v[2], v[3]};
}

std::optional<SpriteFiles::Info> Load(std::string_view sprite, std::string* why) {
    std::optional<std::filesystem::path> file;
    for (std::string_view ext : {"", ".svg", ".png"}) {
        std::string path(sprite);
        path += ext;
        if (!Resources::IsSafeRelative(path)) {
            *why = "the path is not a safe relative resource path";
            return std::nullopt;
        }
        file = Resources::Resolve(path);
        if (file && std::filesystem::is_regular_file(*file)) break;
        // Drops a path that resolved to something other than a regular file; otherwise a directory
        // found on the last try would pass the check after the loop.
        file.reset();
    }
    if (!file) {
        *why = "no such picture under the assets folder";
        return std::nullopt;
    }
    auto bytes = Resources::ReadFile(*file);
    if (!bytes) {
        *why = "the file cannot be read";
        return std::nullopt;
    }
    SpriteFiles::Info info;
    info.file = *file;
    // The content decides the format, not the extension: a PNG named .svg is still recorded as
    // Png.
    if (auto png = SpriteFiles::PngSize(*bytes)) {
        info.format = SpriteFiles::Format::Png;
        info.size = *png;
        return info;
    }
    if (auto svg = SpriteFiles::SvgSize(*bytes)) {
        info.format = SpriteFiles::Format::Svg;
        info.size = *svg;
        return info;
    }
    *why = "not a PNG, nor an SVG with a width and height or a viewBox";
    return std::nullopt;
}

const SpriteFiles::Info* Lookup(std::string_view sprite, bool report) {
    auto& c = C();
    // Answers belong to one assets folder; a run (or a test) that moves it starts afresh.
    if (c.rootGeneration != Resources::RootGeneration()) {
        c.infos.clear();
        c.reported.clear();
        c.rootGeneration = Resources::RootGeneration();
    }
    auto it = c.infos.find(sprite);
    if (it == c.infos.end()) {
        std::string why;
        auto info = Load(sprite, &why);
        it = c.infos.emplace(std::string(sprite), Entry{std::move(info), std::move(why)}).first;
    }
    // A failure is cached with its reason, so a miss first met silently through Peek can still be
    // logged by a later Find without reading the file again.
    if (!it->second.info && report) SpriteFiles::ReportUnreadable(sprite, it->second.why);
    return it->second.info ? &*it->second.info : nullptr;
}

}  // namespace

std::optional<Vec2> SpriteFiles::PngSize(std::string_view b) {
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size fields end at byte 23: 8 signature bytes, 4 of chunk length, 4 of chunk type, then
    // 4 each for width and height. This check keeps all the reads below in range.
    if (b.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[i]) != kSig[i]) return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // The most significant byte comes first: 0, 0, 1, 44 gives 1 × 256 + 44 = 300. Without the
        // cast, a byte above 127 could sign-extend and overwrite the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Vec2> SpriteFiles::SvgSize(std::string_view text) {
    size_t start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(start, end - start);
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    auto vb = ViewBox(tag);
    if (w && h) return Vec2{*w, *h};
    // With width 200 and a 100 × 50 viewBox the height becomes 200 × 50 / 100 = 100. ViewBox
    // returns only positive sides, so neither division meets a zero.
    if (vb) {
        // One given length keeps the viewBox's proportions.
        if (w) return Vec2{*w, *w * vb->y / vb->x};
        if (h) return Vec2{*h * vb->x / vb->y, *h};
        return vb;
    }
    return std::nullopt;
}

const SpriteFiles::Info* SpriteFiles::Find(std::string_view sprite) {
    return Lookup(sprite, true);
}
const SpriteFiles::Info* SpriteFiles::Peek(std::string_view sprite) {
    return Lookup(sprite, false);
}

void SpriteFiles::ReportUnreadable(std::string_view sprite, std::string_view why) {
    auto& c = C();
    // The insert fails for a path already reported, which keeps a sprite queried every frame from
    // filling the log.
    if (!c.reported.insert(std::string(sprite)).second) return;
    Log::Error(Str("Sprite \"", sprite, "\" cannot be drawn: ", why));
}

// Invalidates every Info pointer handed out so far. Clearing the reported set as well lets a
// picture that still fails be logged once more.
void SpriteFiles::Forget() {
    C().infos.clear();
    C().reported.clear();
}

}  // namespace wf
