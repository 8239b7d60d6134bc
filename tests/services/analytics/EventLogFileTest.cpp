/*
 * Writes more lines than a small size cap allows and checks that the current and the older file
 * both stay within it, with whole lines and the newest event kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/EventLogFile.h"

namespace wf {
namespace {

TEST(EventLogFile, RotatesPastItsCapKeepingOneOlderFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("wf-eventlog-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EventLogFile log(dir / "events.jsonl", 1000);
    // Sixty lines of about 85 bytes come to some 5000, so the cap of 1000 is passed several times.
    for (int i = 0; i < 60; ++i) {
        const AnalyticsEvent e{1766700000123, "Firebase", "event_" + std::to_string(i), {}};
        log.Write(e.ToJsonLine());
    }
    log.Flush();
    EXPECT_LE(std::filesystem::file_size(log.file()), 1000u);
    EXPECT_LE(std::filesystem::file_size(log.OlderFile()), 1000u);
    std::ifstream in(log.file());
    std::string first, last;
    std::getline(in, first);
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_NE(last.find(R"("name":"event_59")"), std::string::npos) << last;
    // The first 46 characters reach the first letter of the target; a file that began in the
    // middle of a line would not match.
    EXPECT_EQ(first.substr(0, 46), R"({"time":"2025-12-25T22:00:00.123Z","target":"F)");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wf
