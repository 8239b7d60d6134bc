/*
 * Turns a command line into one PNG of a play. Run parses the options, hooks a MapPicture into the
 * engine of the map when it is built, and lets a PlaySession play the script; a frame watcher
 * draws a single frame on the way, and the picture is saved once the play is over. A won, lost or
 * undecided play counts as success alike, while bad arguments, content errors and picture failures
 * return 3.
 */
#include "tools/render/RenderCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Log.h"
#include "tools/command/HeadlessMap.h"
#include "tools/command/HeadlessPlay.h"
#include "tools/play/PlaySession.h"
#include "tools/render/MapPicture.h"

namespace wf {
namespace {

constexpr int kDefaultWidth = 540;
constexpr int kMaxWidth = 4320;

// Stops watching builds however the command ends.
struct WatchScope {
    ~WatchScope() { HeadlessMap::SetBuildWatcher({}); }
};

}  // namespace

int RenderCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string why, png;
    float at = 0;
    int width = kDefaultWidth;
    PlayScript script;
    for (size_t i = 1; i < args.size() && why.empty(); ++i) {
        const std::string& a = args[i];
        const std::string* v = i + 1 < args.size() ? &args[i + 1] : nullptr;
        auto number = [&](auto& into) {
            auto r = v ? std::from_chars(v->data(), v->data() + v->size(), into) : std::from_chars_result{};
            ++i;
            // The whole value must be read: for "12x" parsing stops at the x, short of the end,
            // and the option is refused.
            return v && r.ec == std::errc{} && r.ptr == v->data() + v->size();
        };
        if (a == "--hint") {
            script.hint = true;
        } else if (a == "--out") {
            if (!v) why = "--out takes a PNG file";
            else png = *v;
            ++i;
        } else if (a == "--at") {
            // Written as !(at >= 0) so that NaN fails too; isfinite then refuses infinity.
            if (!number(at) || !(at >= 0) || !std::isfinite(at)) why = "--at takes a time of 0 or more";
        } else if (a == "--size") {
            if (!number(width) || width < 16 || width > kMaxWidth) why = Str("--size takes a width from 16 to ", kMaxWidth);
        } else if (a == "--seed") {
            if (!number(script.seed)) why = "--seed takes a whole number";
        } else {
            why = Str("unknown option \"", a, "\"");
        }
    }
    if (why.empty() && (args.empty() || args[0].starts_with("--"))) why = "the diagram FILE comes first";
    if (why.empty() && png.empty()) why = "--out PNG is needed";
    if (!why.empty()) {
        err << "whiskerfall-level render: " << why << "\nusage: whiskerfall-level " << Usage() << "\n";
        return 3;
    }

    MapPicture picture(width);
    if (!picture.ok()) {
        err << "whiskerfall-level render: " << picture.error() << "\n";
        return 3;
    }
    // Declared after picture, so it is destroyed first: the build watcher, which refers to
    // picture, is cleared before picture goes.
    WatchScope watching;
    HeadlessMap::SetBuildWatcher([&](HeadlessMap& map) { picture.Attach(map.engine()); });
    // Drawn at the first frame at or past the time, or at the verdict if the referee decides first.
    script.limitSeconds = at + 1;
    bool drawn = false;
    float drawnAt = 0;
    PlaySession session(script);
    session.SetFrameWatcher([&](HeadlessPlay& play, float seconds, std::ostream&) {
        // drawn keeps later frames from painting over the picture.
        if (drawn || (seconds < at && !play.link().verdict)) return;
        picture.Draw();
        drawn = true;
        drawnAt = seconds;
    });
    std::ostringstream timeline;
    if (session.Run(args[0], timeline) == PlayVerdict::ContentError) {
        err << "whiskerfall-level render: " << session.error() << "\n";
        return 3;
    }
    // Save runs only after a drawing, so a play that drew nothing writes no file.
    if (!drawn || !picture.Save(png, why)) {
        err << "whiskerfall-level render: " << (drawn ? why : "nothing was drawn") << "\n";
        return 3;
    }
    char when[32];
    std::snprintf(when, sizeof when, "%.2f", static_cast<double>(drawnAt));
    out << "drew " << args[0] << " at " << when << " s into " << png << " (" << picture.width() << " x "
        << picture.height() << ")\n";
    return 0;
}

}  // namespace wf
