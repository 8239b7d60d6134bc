/*
 * Checks the solver on small fixture levels whose answers are known: one wins by a single order of
 * cuts, one within a narrow time window, one by a shared swipe and one not at all. Some tests run
 * the command and read its status and text, while others call the search directly to get at cut
 * times and slack. Answers are cross-checked with the play command, so a schedule the solver finds
 * must win there and its rivals must lose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tools/play/PlayCommand.h"
#include "tools/solve/ScheduleSearch.h"
#include "tools/solve/SolveCommand.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return (fs::path(WF_TEST_FIXTURES) / "solve" / "fixtures" / (name + ".drawio")).string();
}

struct Solved {
    int status;
    std::string out, err;
};

Solved Solve(std::vector<std::string> args) {
    std::ostringstream out, err;
    SolveCommand solve;
    int status = solve.Run(args, out, err);
    return {status, out.str(), err.str()};
}

// Plays the file for at most ten seconds with the given cuts, each written as rope@seconds, and
// returns the play's status: 0 for a win, 1 for a loss.
int Play(const std::string& file, std::vector<std::string> cuts) {
    std::vector<std::string> args{file, "--seconds", "10"};
    for (auto& c : cuts) {
        args.push_back("--cut");
        args.push_back(c);
    }
    std::ostringstream out, err;
    PlayCommand play;
    return play.Run(args, out, err);
}

TEST(Solve, FindsTheOnlyOrderThatWinsAndPrintsItAsPlayArguments) {
    // The pond lies under the left rope's side: cut that one first, or the cat swings into it.
    const std::string file = Fixture("order");
    Solved r = Solve({file});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("winnable: yes"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hint order: toLeft toRight"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fewest cuts 2"), std::string::npos) << r.out;
    // The same two ropes cut in the other order lose, which shows that the hint order is the
    // winning one and not just one of two.
    EXPECT_EQ(Play(file, {"toRight@0.2", "toLeft@0.5"}), 1);

    // What it prints plays and wins.
    SolveResult result = ScheduleSearch({}).Solve(file);
    ASSERT_EQ(result.winnable, Winnable::Yes);
    std::vector<std::string> cuts;
    for (auto& c : result.best.cuts) cuts.push_back(result.ropeIds[c.rope] + "@" + std::to_string(c.seconds));
    EXPECT_EQ(Play(file, cuts), 0);
}

TEST(Solve, FindsTheOnlyTimingWindowAndItsSlack) {
    // Swinging in from the left over dry land between two ponds: too early or too late is wet.
    const std::string file = Fixture("timing");
    SolveResult r = ScheduleSearch({}).Solve(file);
    ASSERT_EQ(r.winnable, Winnable::Yes) << r.error;
    ASSERT_EQ(r.best.cuts.size(), 1u);
    const float at = r.best.cuts[0].seconds;
    // The bounds allow for a different choice of best time inside the window, as the search
    // needn't settle on one exact value.
    EXPECT_GT(at, 0.2f);
    EXPECT_LT(at, 0.55f);
    ASSERT_EQ(r.slack.size(), 1u);
    EXPECT_FALSE(r.slack[0].earlierBounded);
    EXPECT_FALSE(r.slack[0].laterBounded);
    // Slack is measured to both sides of the chosen cut, so the sum stands for the width of the
    // window however the cut sits in it.
    EXPECT_LT(r.slack[0].earlier + r.slack[0].later, 0.4f);
    for (const char* outside : {"swing@0.10", "swing@1.00", "swing@3.00"}) EXPECT_EQ(Play(file, {outside}), 1) << outside;
}

TEST(Solve, RopesOneSwipeCrossesShareTheirPlaceInTheHintOrder) {
    // Two ropes side by side: the swipe across one cuts both, and one cut wins.
    Solved r = Solve({Fixture("together")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The newline is part of the search text, so the hint order has to end after the shared place
    // a+b.
    EXPECT_NE(r.out.find("hint order: a+b\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fewest cuts 1"), std::string::npos) << r.out;
}

TEST(Solve, ProvesACatOverWaterNotWinnable) {
    Solved r = Solve({Fixture("unwinnable")});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("winnable: no"), std::string::npos) << r.out;
}

TEST(Solve, ExitStatusNamesTheWorstAnswer) {
    struct Case { std::vector<std::string> args; int status; std::string says; };
    // The rows climb from 0 to 3: all winnable, one not winnable, one left unknown because the
    // time limit is tiny, and one file missing. In the mixed rows the winnable level doesn't
    // soften the status. Zero jobs and no files at all also give 3.
    for (const auto& [args, status, says] : std::vector<Case>{
             {{Fixture("order"), Fixture("timing")}, 0, "2 of 2 sub-levels winnable"},
             {{Fixture("order"), Fixture("unwinnable")}, 1, "1 of 2 sub-levels winnable"},
             {{Fixture("order"), "--seconds", "0.000001"}, 2, "winnable: unknown"},
             {{Fixture("order"), Fixture("no-such-file")}, 3, "content error"},
             {{"--jobs", "0", Fixture("order")}, 3, ""},
             {{}, 3, ""}}) {
        Solved r = Solve(args);
        EXPECT_EQ(r.status, status) << r.out << r.err;
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
    }
}

TEST(Solve, AnswersTheSameWithAnyNumberOfWorkers) {
    // Workers are forked processes sending outcomes back: the search must read them in order.
    Solved one = Solve({Fixture("order"), Fixture("timing"), "--seed", "7"});
    // Only the number of jobs differs from the first run. The outputs are compared as whole texts,
    // so nothing that varies with workers or elapsed time may be printed there.
    Solved three = Solve({Fixture("order"), Fixture("timing"), "--seed", "7", "--jobs", "3"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, three.out);
    // The seed has to appear in the output, so that a reader can repeat the run.
    EXPECT_NE(one.out.find("--seed 7"), std::string::npos) << one.out;
}

}  // namespace
}  // namespace wf
