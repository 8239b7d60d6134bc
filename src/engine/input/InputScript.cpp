/*
 * Turns the text of an input script into a list of timed events and queues that list on a
 * ScriptedInput. Parse goes line by line: it cuts the comment, splits the rest into words, reads
 * the time, then lets the verb decide which words must follow. Events gather in a local list that
 * becomes events_ after the last line has passed, so a failed parse leaves events_ empty and
 * error_ set. PlayInto reads events_ without changing it, and after a failed parse it queues
 * nothing.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

namespace wf {
namespace {

// Works byte by byte; the cast to unsigned char is needed because tolower is undefined for the
// negative values that bytes above 127 can have in a char.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Seconds a scripted drag may last; a finger is lifted long before.
constexpr float kLongestSwipe = 60.0f;

// A finite decimal number with a point, whatever the locale.
std::optional<float> Number(std::string_view word) {
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars stops at the first character that does not fit: for 1.5s it reads 1.5 and leaves
    // end before the s, so the word is refused. It also accepts inf and nan, which isfinite turns
    // away.
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The words are views into line, not copies, so they last as long as the script text does. The
// text verb in Parse also needs this to find its place in the line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

KeyCode InputScript::KeyFromName(std::string_view name) {
    const std::string n = Lower(name);
    // Letters and digits have their character codes as key values, so the lowered character
    // converts directly: A becomes a, which is KeyCode::A.
    if (n.size() == 1) {
        const char c = n[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
    }
    struct Named {
        const char* name;
        KeyCode key;
    };
    static constexpr Named names[] = {
        {"escape", KeyCode::Escape}, {"return", KeyCode::Return}, {"enter", KeyCode::Return},
        {"space", KeyCode::Space},   {"tab", KeyCode::Tab},       {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete}, {"up", KeyCode::Up},         {"down", KeyCode::Down},
        {"left", KeyCode::Left},     {"right", KeyCode::Right},   {"ac back", KeyCode::AcBack}};
    for (const Named& k : names)
        if (n == k.name) return k.key;
    // A lone f was already taken as the letter above. For f11 the number is 11 and the result F1 +
    // 10, which is F11; f0, f13 and f1x fall through to None.
    if (n.size() >= 2 && n[0] == 'f') {
        int f = 0;
        auto [end, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
        if (ec == std::errc{} && end == n.data() + n.size() && f >= 1 && f <= 12)
            return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + f - 1);
    }
    return KeyCode::None;
}

bool InputScript::Parse(std::string_view text) {
    // Both are cleared first, so neither events nor an error of an earlier script survive a new
    // parse.
    events_.clear();
    error_.reset();
    std::vector<Event> parsed;
    int lineNumber = 0;
    float lastTime = 0;
    // Takes lineNumber by reference, so the error names the line being read when it is called; its
    // false lets Parse return it directly.
    auto fail = [&](std::string message) {
        error_ = Error{lineNumber, std::move(message)};
        return false;
    };
    size_t pos = 0;
    // The <= lets empty text, or the empty piece after a final newline, pass through once as an
    // empty line, where the break below ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The cut comes before the verb is known, so it applies to typed text too: text Room #3
        // types Room.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        Event e;
        auto t = Number(w[0]);
        if (!t || *t < 0) return fail(Str("\"", w[0], "\" is not a time in seconds"));
        // Equal times are allowed, and such events keep the order of their lines.
        if (*t < lastTime) return fail(Str("time ", w[0], " comes before the line above (", lastTime, ")"));
        lastTime = e.time = *t;
        if (w.size() < 2) return fail("a time without an event");
        const std::string verb = Lower(w[1]);
        // Reads w without a bounds check, so each caller tests the word count first, to the left
        // of the || that leads here.
        auto numbers = [&](size_t from, size_t count, std::vector<float>& out) -> bool {
            for (size_t i = from; i < from + count; ++i) {
                auto v = Number(w[i]);
                if (!v) return false;
                out.push_back(*v);
            }
            return true;
        };
        std::vector<float> v;
        if (verb == "tap") {
            if (w.size() != 4 || !numbers(2, 2, v)) return fail("tap needs X Y");
            e.kind = Kind::Tap;
            e.from = e.to = {v[0], v[1]};
        } else if (verb == "swipe") {
            // Six words give four numbers, seven give five, the fifth being the duration. Without
            // it e.duration keeps its default.
            if ((w.size() != 6 && w.size() != 7) || !numbers(2, w.size() - 2, v))
                return fail("swipe needs X1 Y1 X2 Y2 and an optional duration");
            e.kind = Kind::Swipe;
            e.from = {v[0], v[1]};
            e.to = {v[2], v[3]};
            if (v.size() == 5) {
                // One move is queued per frame of the drag: a drag of hours would queue millions.
                if (v[4] <= 0 || v[4] > kLongestSwipe)
                    return fail(Str("a swipe's duration must be above 0 and at most ", kLongestSwipe, " s"));
                e.duration = v[4];
            }
        } else if (verb == "key") {
            if (w.size() != 3) return fail("key needs one key name");
            e.kind = Kind::Key;
            e.key = KeyFromName(w[2]);
            if (e.key == KeyCode::None) return fail(Str("\"", w[2], "\" is not a key name"));
        } else if (verb == "back") {
            if (w.size() != 2) return fail("back takes nothing after it");
            e.kind = Kind::Back;
        } else if (verb == "wheel") {
            if (w.size() != 3 || !numbers(2, 1, v)) return fail("wheel needs DY");
            e.kind = Kind::Wheel;
            e.wheel = v[0];
        } else if (verb == "text") {
            if (w.size() < 3) return fail("text needs the text to type");
            e.kind = Kind::Text;
            // The rest of the line after the verb, spaces inside kept.
            const size_t at = static_cast<size_t>(w[2].data() - line.data());
            std::string_view rest = line.substr(at);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
            e.text = std::string(rest);
        } else if (verb == "quit") {
            if (w.size() != 2) return fail("quit takes nothing after it");
            e.kind = Kind::Quit;
        } else {
            return fail(Str("unknown event \"", w[1], "\""));
        }
        parsed.push_back(std::move(e));
        if (end == text.size()) break;
    }
    events_ = std::move(parsed);
    return true;
}

// Adds to what the source already holds. The clock choice belongs to the whole source, so timed
// events queued there before now count real time as well.
void InputScript::PlayInto(ScriptedInput& input, float frameTime) const {
    input.UseRealTime(true);
    for (const Event& e : events_) {
        switch (e.kind) {
            case Kind::Tap:
                // One transition per frame: the release lands on the next frame.
                input.PressAt(e.time, e.from).ReleaseAt(e.time, e.from);
                break;
            case Kind::Swipe: {
                // SwipeAt adds one more move at the end point, hence the minus 1: 0.25 s at 0.0625
                // s a frame is 4 frames, so 3 steps and the final move. The 1 ms floor keeps a
                // zero frame time from dividing, and a swipe shorter than a frame still gets one
                // step.
                const int steps = std::max(1, static_cast<int>(std::ceil(e.duration / std::max(frameTime, 1e-3f))) - 1);
                input.SwipeAt(e.time, e.from, e.to, e.duration, steps);
                break;
            }
            case Kind::Key:
                input.KeyTapAt(e.time, e.key);
                break;
            case Kind::Back:
                input.KeyTapAt(e.time, KeyCode::AcBack);
                break;
            case Kind::Wheel:
                input.WheelAt(e.time, e.wheel);
                break;
            case Kind::Text:
                input.TextAt(e.time, e.text);
                break;
            case Kind::Quit:
                input.QuitAt(e.time);
                break;
        }
    }
}

}  // namespace wf
