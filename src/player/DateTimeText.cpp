/*
 * Turns date-times into text and back, and supplies the current time. Both readers share
 * ParseFields, which splits the text without choosing a time zone; Parse then takes the fields as
 * local time through mktime, while ParseUtc adds them up as UTC. A text without a date gets
 * today's date from NowUtc, so a clock set by SetClock, which is shared by the whole program,
 * affects reading as well.
 */
#include "player/DateTimeText.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Time.h"

#include <cctype>
#include <charconv>
#include <ctime>

namespace wf {
namespace chr = std::chrono;

namespace {

// What ParseFields found. The time parts stay 0 for a date alone, which makes it midnight; hasTime
// tells that case from a time that was written out.
struct Fields {
    std::optional<chr::year_month_day> date;
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0, millis = 0;
};

class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    bool AtEnd() const { return i_ >= s_.size(); }
    // The '\0' at the end matches none of the separators, so Eat simply fails there and needs no
    // bounds check.
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++i_;
        return true;
    }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // A run of digits; digits tells how many there were.
    std::optional<int> Number(int* digits = nullptr) {
        // The run stops at 9 digits, so the value is at most 999999999 and fits an int.
        const size_t start = i_;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[i_])) && i_ - start < 9) ++i_;
        if (i_ == start) return std::nullopt;
        int v = 0;
        std::from_chars(s_.data() + start, s_.data() + i_, v);
        if (digits) *digits = static_cast<int>(i_ - start);
        return v;
    }
    // Ignores the case of the text, but w itself must be in capitals. On a mismatch the position
    // does not move.
    bool EatWord(std::string_view w) {
        if (s_.size() - i_ < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(s_[i_ + k])) != w[k]) return false;
        i_ += w.size();
        return true;
    }
    size_t pos() const { return i_; }
    void Seek(size_t p) { i_ = p; }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// Reads H:MM with optional seconds and fraction; minutes and seconds need two digits. The fields
// are filled before the range check, so f counts only when this returns true.
bool ParseTime(Cursor& c, Fields& f) {
    auto h = c.Number();
    if (!h || !c.Eat(':')) return false;
    int md = 0;
    auto m = c.Number(&md);
    if (!m || md != 2) return false;
    int s = 0;
    int ms = 0;
    if (c.Eat(':')) {
        int sd = 0;
        auto sv = c.Number(&sd);
        if (!sv || sd != 2) return false;
        s = *sv;
        if (c.Eat('.') || c.Eat(',')) {
            int fd = 0;
            auto frac = c.Number(&fd);
            if (!frac) return false;
            ms = *frac;
            // Brings the fraction to three digits: "5" becomes 500, and "123456" is cut to 123.
            for (; fd > 3; --fd) ms /= 10;
            for (; fd < 3; ++fd) ms *= 10;
        }
    }
    const int hour = *h;
    f.hasTime = true;
    f.hour = hour;
    f.minute = *m;
    f.second = s;
    f.millis = ms;
    return hour >= 0 && hour <= 23 && *m <= 59 && s <= 59;
}

std::optional<Fields> ParseFields(std::string_view text) {
    Cursor c(text);
    Fields f;
    c.SkipSpaces();
    const size_t start = c.pos();
    // A date first: Y-M-D, Y/M/D or M/D/Y.
    int d1 = 0;
    if (auto a = c.Number(&d1); a && (c.Peek() == '-' || c.Peek() == '/')) {
        const char sep = c.Peek();
        c.Eat(sep);
        auto b = c.Number();
        if (!b || !c.Eat(sep)) return std::nullopt;
        int d3 = 0;
        auto d = c.Number(&d3);
        if (!d) return std::nullopt;
        int y = 0, mo = 0, day = 0;
        // A four-digit first number is the year, as in 2026-12-23. Otherwise only slashes with a
        // four-digit year last will do: 12/23/2026 is read month first, and 23-12-2026 is refused.
        if (d1 == 4) {
            y = *a, mo = *b, day = *d;
        } else if (sep == '/' && d3 == 4) {
            y = *d, mo = *a, day = *b;
        } else {
            return std::nullopt;
        }
        chr::year_month_day ymd{chr::year{y}, chr::month{static_cast<unsigned>(mo)},
                                chr::day{static_cast<unsigned>(day)}};
        if (!ymd.ok()) return std::nullopt;
        f.date = ymd;
        if (!c.Eat('T')) c.SkipSpaces();
    } else {
        // The number was not part of a date, so go back and let ParseTime read it as the hour.
        c.Seek(start);
    }
    if (!c.AtEnd() && !ParseTime(c, f)) return std::nullopt;
    // Twelve-hour clock words after the time.
    c.SkipSpaces();
    // 12 AM becomes hour 0, 12 PM stays 12 and 3 PM becomes 15. Hours outside 1 to 12 are refused
    // with either word.
    if (c.EatWord("AM")) {
        if (!f.hasTime || f.hour < 1 || f.hour > 12) return std::nullopt;
        if (f.hour == 12) f.hour = 0;
    } else if (c.EatWord("PM")) {
        if (!f.hasTime || f.hour < 1 || f.hour > 12) return std::nullopt;
        if (f.hour != 12) f.hour += 12;
    }
    c.Eat('Z');
    c.SkipSpaces();
    if (!c.AtEnd() || (!f.date && !f.hasTime)) return std::nullopt;
    return f;
}

// Today's date in the local zone, which can differ from the UTC date near midnight.
chr::year_month_day TodayLocal() {
    const std::time_t now = static_cast<std::time_t>(
        chr::floor<chr::seconds>(DateTimeText::NowUtc()).time_since_epoch().count());
    std::tm tm{};
    localtime_r(&now, &tm);
    return chr::year_month_day{chr::year{tm.tm_year + 1900}, chr::month{static_cast<unsigned>(tm.tm_mon + 1)},
                               chr::day{static_cast<unsigned>(tm.tm_mday)}};
}

DateTime Compose(chr::sys_days day, const Fields& f) {
    return DateTime{day} + chr::hours{f.hour} + chr::minutes{f.minute} + chr::seconds{f.second} +
           chr::milliseconds{f.millis};
}

}  // namespace

DateTime DateTimeText::MinValue() { return DateTime{chr::sys_days{chr::year{1} / chr::January / 1}}; }

namespace {
// The set clock and the real time at which it was set.
std::optional<std::pair<DateTime, double>> setClock;
}  // namespace

void DateTimeText::SetClock(DateTime now) { setClock = std::make_pair(now, static_cast<double>(Time::unscaledTime())); }

void DateTimeText::ResetClock() { setClock.reset(); }

DateTime DateTimeText::NowUtc() {
    if (setClock) {
        // Seconds of real time since SetClock; they are added to the set time, rounded to the
        // nearest millisecond.
        const double ran = static_cast<double>(Time::unscaledTime()) - setClock->second;
        return setClock->first + chr::milliseconds{static_cast<int64_t>(std::llround(ran * 1000.0))};
    }
    return chr::floor<chr::milliseconds>(chr::system_clock::now());
}

std::string DateTimeText::Format(DateTime t) {
    // The earliest value is written as fixed text, because a local time zone could shift it to
    // another hour or day. Parse maps the same text back to MinValue, so "never" survives saving
    // and loading.
    if (t <= MinValue()) return "0001-01-01 00:00:00";
    const std::time_t secs = static_cast<std::time_t>(chr::floor<chr::seconds>(t).time_since_epoch().count());
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<DateTime> DateTimeText::Parse(std::string_view text) {
    auto f = ParseFields(text);
    if (!f) return std::nullopt;
    const chr::year_month_day date = f->date ? *f->date : TodayLocal();
    if (date == chr::year{1} / chr::January / 1 && f->hour == 0 && f->minute == 0 && f->second == 0)
        return MinValue();
    // The wall-clock fields are local; mktime finds the instant (and the daylight saving rule).
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = f->hour;
    tm.tm_min = f->minute;
    tm.tm_sec = f->second;
    tm.tm_isdst = -1;
    const std::time_t secs = std::mktime(&tm);
    // tm has no milliseconds, so they are added after the conversion.
    return DateTime{chr::seconds{secs}} + chr::milliseconds{f->millis};
}

std::string DateTimeText::ShortDateUtc(DateTime t) {
    // Days are cut at UTC midnight, whatever the local zone, so a day counter changes at the same
    // instant everywhere.
    const chr::year_month_day ymd{chr::floor<chr::days>(t)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

std::optional<DateTime> DateTimeText::ParseUtc(std::string_view text) {
    auto f = ParseFields(text);
    if (!f) return std::nullopt;
    // A time alone is put on today's UTC date here, where Parse uses the local one.
    const chr::sys_days day = f->date ? chr::sys_days{*f->date} : chr::floor<chr::days>(NowUtc());
    return Compose(day, *f);
}

}  // namespace wf
