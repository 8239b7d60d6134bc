/*
 * Turns the command line into a PlayScript, hands it to a PlaySession and returns the verdict's
 * number as the exit status. Run takes the first argument as the diagram and leaves the rest to
 * ParseScript, which stops at the first bad option and explains it in why. The small parsers it
 * builds on are strict: a number with anything left over after it is refused.
 */
#include "tools/play/PlayCommand.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "tools/play/PlaySession.h"

namespace wf {
namespace {

// Requiring the end pointer to reach the end of the text refuses "1.5s", and isfinite refuses
// "inf" and "nan", which from_chars accepts. out may already be changed when this returns false.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

bool ParsePoint(std::string_view text, Vec2& out) {
    size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseFloat(text.substr(0, comma), out.x) &&
           ParseFloat(text.substr(comma + 1), out.y);
}

// "WHAT@SECONDS" into its two halves; the time must be 0 or more.
bool SplitAt(std::string_view text, std::string_view& what, float& seconds) {
    size_t at = text.rfind('@');
    if (at == std::string_view::npos) return false;
    what = text.substr(0, at);
    return !what.empty() && ParseFloat(text.substr(at + 1), seconds) && seconds >= 0;
}

}  // namespace

std::optional<PlayScript> PlayCommand::ParseScript(const std::vector<std::string>& args, size_t from, std::string& why) {
    PlayScript script;
    for (size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Taking a value moves i past it, so this may be called only once per option; null means
        // the arguments ran out.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--hint") {
            script.hint = true;
        } else if (a == "--cut") {
            const std::string* v = value();
            std::string_view id;
            PlayScript::Cut cut;
            if (!v || !SplitAt(*v, id, cut.seconds)) {
                why = "--cut takes ROPE_ID@SECONDS";
                return std::nullopt;
            }
            cut.ropeId = std::string(id);
            script.cuts.push_back(cut);
        } else if (a == "--swipe") {
            const std::string* v = value();
            std::string_view points;
            PlayScript::Swipe s;
            size_t colon = std::string_view::npos;
            bool ok = v && SplitAt(*v, points, s.seconds);
            if (ok) colon = points.find(':');
            ok = ok && colon != std::string_view::npos && ParsePoint(points.substr(0, colon), s.from) &&
                 ParsePoint(points.substr(colon + 1), s.to);
            if (!ok) {
                why = "--swipe takes X1,Y1:X2,Y2@SECONDS (world units)";
                return std::nullopt;
            }
            script.swipes.push_back(s);
        } else if (a == "--booster") {
            const std::string* v = value();
            PlayScript::Booster b;
            std::string_view text = v ? std::string_view(*v) : std::string_view{};
            // Here the first @ splits, and the time ends at the colon: "cage@2:1,3.5" gives the
            // kind "cage", 2 seconds and a tap at (1, 3.5). Without a colon, find's npos makes
            // substr take the whole rest as the time.
            size_t at = text.find('@');
            std::string_view kind = text.substr(0, at);
            std::string_view rest = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
            size_t colon = rest.find(':');
            bool ok = at != std::string_view::npos && ParseFloat(rest.substr(0, colon), b.seconds) && b.seconds >= 0;
            if (kind == "cage") {
                b.skill = Skill::CAGE;
                ok = ok && colon != std::string_view::npos && ParsePoint(rest.substr(colon + 1), b.tap);
            } else if (kind == "hint" || kind == "bob") {
                b.skill = kind == "hint" ? Skill::HINT : Skill::BOB;
                // Only the cage takes a tap, so a colon is refused here.
                ok = ok && colon == std::string_view::npos;
            } else {
                ok = false;
            }
            if (!ok) {
                why = "--booster takes cage@SECONDS:X,Y (the tap, world units), hint@SECONDS or bob@SECONDS";
                return std::nullopt;
            }
            script.boosters.push_back(b);
        } else if (a == "--seconds") {
            const std::string* v = value();
            if (!v || !ParseFloat(*v, script.limitSeconds) || script.limitSeconds <= 0) {
                why = "--seconds takes a time above 0";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value();
            uint64_t seed = 0;
            // from_chars takes no minus sign for an unsigned type and reports a number too large
            // for 64 bits as an error; the pointer test below refuses trailing text such as "12x".
            auto r = v ? std::from_chars(v->data(), v->data() + v->size(), seed) : std::from_chars_result{};
            if (!v || r.ec != std::errc{} || r.ptr != v->data() + v->size()) {
                why = "--seed takes a whole number";
                return std::nullopt;
            }
            script.seed = seed;
        } else {
            why = Str("unknown option \"", a, "\"");
            return std::nullopt;
        }
    }
    return script;
}

int PlayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string why;
    std::optional<PlayScript> script;
    // A first argument starting with "--" means the file name was left out; script then stays
    // empty, which leads to the usage message.
    if (args.empty() || args[0].starts_with("--"))
        why = "the diagram FILE comes first";
    else
        script = ParseScript(args, 1, why);
    if (!script) {
        err << "whiskerfall-level play: " << why << "\nusage: whiskerfall-level " << Usage() << "\n";
        return static_cast<int>(PlayVerdict::ContentError);
    }
    PlaySession session(*script);
    PlayVerdict verdict = session.Run(args[0], out);
    if (verdict == PlayVerdict::ContentError) err << "whiskerfall-level play: " << session.error() << "\n";
    return static_cast<int>(verdict);
}

}  // namespace wf
