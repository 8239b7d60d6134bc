/*
 * Checks the text forms in which dates and times are read and written, and the replaceable clock
 * behind them. A time without a date is completed with the current day, so Parse depends on NowUtc
 * and follows a clock set with SetClock. ParseUtc is tested against fixed instants, and the
 * writers are tested by reading their output back.
 */
#include "player/DateTimeText.h"

#include <gtest/gtest.h>

#include <ctime>

namespace wf {
namespace {

// Breaks an instant into local calendar fields. floor rounds down for instants before 1970 as
// well, where a plain cast would round towards zero.
std::tm Local(DateTime t) {
    const std::time_t secs = std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count();
    std::tm tm{};
    localtime_r(&secs, &tm);
    return tm;
}

TEST(DateTimeText, TimeAloneReadsAsThatTimeToday) {
    auto t = DateTimeText::Parse("03:00:00");
    ASSERT_TRUE(t);
    const std::tm tm = Local(*t);
    const std::tm today = Local(DateTimeText::NowUtc());
    EXPECT_EQ(tm.tm_hour, 3);
    EXPECT_EQ(tm.tm_min, 0);
    EXPECT_EQ(tm.tm_yday, today.tm_yday);
    EXPECT_EQ(tm.tm_year, today.tm_year);
}

TEST(DateTimeText, ASetClockIsWhatTheGameReadsAsNowAndToday) {
    const auto set = DateTimeText::Parse("2027-01-05 10:00:00");
    ASSERT_TRUE(set);
    DateTimeText::SetClock(*set);
    EXPECT_EQ(DateTimeText::Format(DateTimeText::NowUtc()), "2027-01-05 10:00:00");
    // The missing date is taken from the set clock, not from the machine's.
    EXPECT_EQ(DateTimeText::Format(*DateTimeText::Parse("03:00:00")), "2027-01-05 03:00:00");
    // The clock is shared by the whole process, so it is put back before other tests ask for the
    // time.
    DateTimeText::ResetClock();
    EXPECT_LT(std::chrono::abs(DateTimeText::NowUtc() - std::chrono::system_clock::now()), std::chrono::seconds(5));
}

TEST(DateTimeText, WritingAndReadingAgree) {
    // The written form stops at whole seconds; without the floor, the fraction would be lost and
    // the comparison would fail.
    const DateTime now = std::chrono::floor<std::chrono::seconds>(DateTimeText::NowUtc());
    const std::string text = DateTimeText::Format(now);
    EXPECT_EQ(DateTimeText::Parse(text), now) << text;
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(DateTimeText::MinValue())), DateTimeText::MinValue());
    // The short form holds the day alone, so it reads back as midnight UTC of that day.
    EXPECT_EQ(DateTimeText::ParseUtc(DateTimeText::ShortDateUtc(now)), std::chrono::floor<std::chrono::days>(now));
}

TEST(DateTimeText, ReadsCommonFormsAndRefusesOthers) {
    using namespace std::chrono;
    const DateTime day = DateTime{sys_days{2026y / December / 23}};
    struct Case {
        const char* text;
        std::optional<DateTime> utc;
    };
    // With AM and PM, 2:05:09 PM is 14:05:09 and 12:00:00 AM is the start of the day, while 13:00
    // PM is refused. February 30, hour 25 and trailing text give no value instead of a nearby
    // date.
    for (const auto& [text, utc] : std::vector<Case>{
             {"2026-12-23", day},
             {" 2026/12/23 ", day},
             {"12/23/2026 2:05:09 PM", day + hours{14} + minutes{5} + seconds{9}},
             {"12/23/2026 12:00:00 AM", day},
             {"2026-12-23T14:05:09.250Z", day + hours{14} + minutes{5} + seconds{9} + milliseconds{250}},
             {"2026-12-23 14:05", day + hours{14} + minutes{5}},
             {"", std::nullopt},
             {"tomorrow", std::nullopt},
             {"2026-02-30", std::nullopt},
             {"25:00:00", std::nullopt},
             {"2026-12-23 14:05:09 junk", std::nullopt},
             {"13:00 PM", std::nullopt},
         }) {
        EXPECT_EQ(DateTimeText::ParseUtc(text), utc) << text;
    }
}

}  // namespace
}  // namespace wf
