#include <gtest/gtest.h>

#include <filesystem>

#include "tools/solve/SchedulePlayer.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) { return fs::path(WF_TEST_FIXTURES) / "solve" / "fixtures" / (name + ".drawio"); }

// Schedules played together share their start, and part in forked copies of the process or in
// later rounds played from the start: either way each must get the outcome it gets alone.
TEST(SchedulePlayer, SchedulesPlayedTogetherEachGetTheirOwnPlaysOutcome) {
    struct Case {
        const char* fixture;
        std::vector<std::vector<std::pair<int, float>>> schedules;  // (rope, seconds) cuts
    };
    const std::vector<Case> cases{
        {"order",
         {{},
          {{0, 0.2f}},
          {{1, 0.2f}},
          {{0, 0.2f}, {1, 0.5f}},
          {{0, 0.2f}, {1, 1.2f}},
          {{1, 0.2f}, {0, 0.5f}},
          {{0, 1.0f}},
          {{0, 1.01f}},
          {{0, 1.0f}},  // twice in one batch
          {{1, 1.0f}, {0, 2.0f}},
          {{1, 1.0f}, {1, 2.0f}}}},  // the second cut finds its rope gone
        {"timing", {{{0, 0.32f}}, {{0, 0.1f}}, {{0, 1.0f}}, {{0, 3.0f}}, {}}},
    };
    for (const Case& c : cases) {
        std::vector<Schedule> batch;
        for (auto& cuts : c.schedules) {
            Schedule s;
            for (auto [rope, at] : cuts) s.cuts.push_back({rope, at});
            batch.push_back(s);
        }
        std::vector<std::string> alone;
        for (const Schedule& s : batch) {
            SchedulePlayer player(Fixture(c.fixture), 0, {});
            ScheduleOutcome o;
            ASSERT_TRUE(player.Play(s, o)) << player.error();
            alone.push_back(o.Encode());
        }
        for (double forkFrom : {0.0, 1e9}) {  // fork at every parting, or never
            SchedulePlayer player(Fixture(c.fixture), 0, {});
            player.ForkFrom(forkFrom);
            std::vector<ScheduleOutcome> together;
            ASSERT_TRUE(player.PlayAll(batch, together)) << player.error();
            ASSERT_EQ(together.size(), batch.size());
            for (size_t i = 0; i < batch.size(); ++i)
                EXPECT_EQ(together[i].Encode(), alone[i]) << c.fixture << " schedule " << i << " fork from " << forkFrom;
        }
    }
}

}  // namespace
}  // namespace wf
