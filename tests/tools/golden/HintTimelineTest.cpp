/*
 * Plays the hint of each catalogued sub-level and compares the resulting timeline text with the
 * one kept on disk. One loop serves two modes: normally differences are gathered in a string and
 * reported together at the end, while a rewrite run stores today's timelines and drops files whose
 * sub-level is gone. A second test checks Compare and Wins on short hand-written timelines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/command/CatalogueSubLevels.h"
#include "tools/golden/HintTimeline.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// The kept timelines: remade on purpose by scripts/rewrite-golden-timelines.sh, which runs this
// test with WF_REWRITE_GOLDEN=1.
const fs::path kKept = fs::path(WF_TEST_FIXTURES) / "golden" / "hint-timelines";

// A file that cannot be opened gives nullopt and an empty one gives empty text, so the caller can
// tell a missing timeline from a differing one.
std::optional<std::string> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HintTimelines, EveryShippedSubLevelPlaysAsItsKeptTimeline) {
    std::string why;
    auto subs = CatalogueSubLevels(WF_ASSETS_DIR, why);
    ASSERT_TRUE(subs) << why;
    // Only the presence of the variable counts: WF_REWRITE_GOLDEN=0 rewrites too.
    const bool rewrite = std::getenv("WF_REWRITE_GOLDEN") != nullptr;
    if (rewrite) fs::create_directories(kKept);
    std::set<std::string> names;
    std::string changes;
    for (const CatalogueSubLevel& sub : *subs) {
        ASSERT_FALSE(sub.diagram.empty()) << sub.Label();
        std::optional<std::string> today = HintTimeline::Of(sub.diagram, why);
        ASSERT_TRUE(today) << sub.Label() << ": " << why;
        const fs::path file = kKept / (sub.mapName + ".txt");
        names.insert(file.filename().string());
        if (rewrite) {
            std::ofstream(file, std::ios::binary) << *today;
            continue;
        }
        std::optional<std::string> kept = Read(file);
        if (!kept) {
            changes += sub.Label() + ": no kept timeline " + file.string() + "\n";
            continue;
        }
        if (auto d = HintTimeline::Compare(*kept, *today)) {
            char at[32];
            std::snprintf(at, sizeof at, "%.2f", static_cast<double>(d->seconds));
            changes += sub.Label() + ": changed at " + at + " s; its hint " +
                       (HintTimeline::Wins(*today) ? "still wins" : "no longer wins") + "\n    was: " + d->was +
                       "\n    now: " + d->now + "\n";
        }
    }
    // Reached only when each sub-level gave a timeline, because the ASSERTs above return first; a
    // run that fails there removes no kept file. The skip keeps a rewrite from counting as a pass.
    if (rewrite) {
        for (const auto& entry : fs::directory_iterator(kKept))
            if (!names.count(entry.path().filename().string())) fs::remove(entry.path());
        GTEST_SKIP() << "rewrote " << names.size() << " timelines in " << kKept.string();
    }
    EXPECT_TRUE(changes.empty()) << changes
                                 << "If the change is meant, run scripts/rewrite-golden-timelines.sh and commit the timelines.";
}

TEST(HintTimelines, ADifferenceNamesItsSecondAndTheVerdictIsRead) {
    const std::string kept = "play L.drawio: 1 ropes\n   0.50 s  cut r1\n   1.00 s  bodies 01\nverdict: won\n";
    struct Case { std::string today; bool differs; float seconds; bool wins; };
    // The time is that of the line where the texts part: bodies 02 gives 1.00, a line at 0.98
    // against one at 1.00 gives 0.98, and a text that ends early gives the 1.00 of the kept line
    // it lacks. The heading has no time and gives 0. Without a verdict line Wins is false.
    for (const auto& [today, differs, seconds, wins] : std::vector<Case>{
             {kept, false, 0, true},
             {"play L.drawio: 1 ropes\n   0.50 s  cut r1\n   1.00 s  bodies 02\nverdict: won\n", true, 1.0f, true},
             {"play L.drawio: 1 ropes\n   0.50 s  cut r1\n   0.98 s  cat: Hanging -> Dropping\nverdict: lost\n", true, 0.98f, false},
             {"play L.drawio: 1 ropes\n   0.50 s  cut r1\n", true, 1.0f, false},
             {"play L.drawio: 2 ropes\n", true, 0, false}}) {
        auto d = HintTimeline::Compare(kept, today);
        EXPECT_EQ(d.has_value(), differs) << today;
        if (d) {
            EXPECT_FLOAT_EQ(d->seconds, seconds) << today;
        }
        EXPECT_EQ(HintTimeline::Wins(today), wins) << today;
    }
}

}  // namespace
}  // namespace wf
