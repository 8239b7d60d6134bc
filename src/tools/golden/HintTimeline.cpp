/*
 * Plays a diagram's hint through PlaySession and returns the printed timeline as text that can be
 * kept and compared later. While the session runs, a frame watcher mixes body digest lines into
 * the same stream as the session's own lines. Compare then walks two such texts line by line and
 * reports the first mismatch with its play time.
 */
#include "tools/golden/HintTimeline.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "tools/command/HeadlessPlay.h"
#include "tools/play/PlaySession.h"

namespace wf {
namespace {

// Rounds to the nearest whole thousandth, so 1.2344 becomes 1234, and both 0.0 and -0.0 become 0.
int64_t Thousandths(float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 1000.0)); }

// Every body of the map, in the map's order: where it is and how it is turned.
uint64_t BodyDigest(HeadlessPlay& play) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&](int64_t v) {
        // Feeds the value in byte by byte, lowest first, by shifts, so the result does not depend
        // on the machine's byte order. Each step multiplies, so the order of the bodies matters
        // too.
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (Rigidbody2D* body : play.map()->GetComponentsInChildren<Rigidbody2D>()) {
        Vec2 p = body->position();
        add(Thousandths(p.x));
        add(Thousandths(p.y));
        add(Thousandths(body->rotation()));
    }
    return h;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The play time a timeline line starts with ("   2.50 s  cut rope1"); 0 for the heading.
float StampOf(const std::string& line) {
    float t = 0;
    return std::sscanf(line.c_str(), " %f s ", &t) == 1 ? t : 0;
}

}  // namespace

std::optional<std::string> HintTimeline::Of(const std::filesystem::path& diagram, std::string& why) {
    PlayScript script;
    script.hint = true;
    PlaySession session(script);
    int nextSecond = 1;
    session.SetFrameWatcher([&](HeadlessPlay& play, float seconds, std::ostream& out) {
        // Writes on the first frame at or past each whole second. A frame at 1.02 writes and sets
        // the next to 2; a jump from 0.9 to 3.2 writes once and waits for 4.
        if (seconds < static_cast<float>(nextSecond)) return;
        char line[64];
        std::snprintf(line, sizeof line, "%7.2f s  bodies %016llx\n", static_cast<double>(seconds),
                      static_cast<unsigned long long>(BodyDigest(play)));
        out << line;
        nextSecond = static_cast<int>(std::floor(seconds)) + 1;
    });
    std::ostringstream out;
    if (session.Run(diagram, out) == PlayVerdict::ContentError) {
        why = session.error();
        return std::nullopt;
    }
    std::string text = out.str();
    const std::string path = diagram.string(), name = diagram.filename().string();
    // The search resumes after the inserted name, so a path that is already a bare file name is
    // not found again at the same spot forever.
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + name.size()))
        text.replace(at, path.size(), name);
    return text;
}

std::optional<HintTimeline::Difference> HintTimeline::Compare(const std::string& kept, const std::string& today) {
    std::vector<std::string> a = Lines(kept), b = Lines(today);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string was = i < a.size() ? a[i] : "", now = i < b.size() ? b[i] : "";
        if (was == now) continue;
        // An empty side gets a huge time so that the other side's stamp wins: if one text stops
        // where the other has a cut at 2.50 s, the result is 2.5.
        float at = std::min(was.empty() ? 1e9f : StampOf(was), now.empty() ? 1e9f : StampOf(now));
        return Difference{at, was, now};
    }
    return std::nullopt;
}

// The leading newline ties the match to the start of a line, so the same words inside a line do
// not count.
bool HintTimeline::Wins(const std::string& timeline) { return timeline.find("\nverdict: won") != std::string::npos; }

}  // namespace wf
