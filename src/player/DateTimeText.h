#pragma once
// Date-times of the player record and its day counters, and their text forms. Race times are
// local ("2026-12-23 14:05:09"); day counters are UTC short dates ("2026-12-23"). Reading is
// lenient: a date alone is its midnight, a time alone ("03:00:00", "3:00") is that time today.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class DateTimeText {
public:
    // The earliest date-time (0001-01-01 00:00:00), the value of "never".
    static DateTime MinValue();
    // Now: the system clock, or the clock set by SetClock running on with the game's real time.
    static DateTime NowUtc();
    // Sets the wall clock the game reads to `now` at this moment (`whiskerfall --clock`).
    static void SetClock(DateTime now);
    // Back to the system clock.
    static void ResetClock();

    // Local date-time text, "YYYY-MM-DD HH:MM:SS".
    static std::string Format(DateTime t);
    // Reads local date-time text; nullopt when it is not one.
    static std::optional<DateTime> Parse(std::string_view text);

    // The UTC date, "YYYY-MM-DD".
    static std::string ShortDateUtc(DateTime t);
    // Reads a date (or date-time) as UTC; nullopt when it is not one.
    static std::optional<DateTime> ParseUtc(std::string_view text);
};

}  // namespace wf
