// The solver against `play`. The solver searches some shipped sub-levels as `solve` does, in one
// process that has loaded the engine's code, types and tables once: schedules played together
// share their common start (the process forks where they part) and each play stops as soon as
// its outcome is known. `play` starts a process per schedule and plays it to a verdict or its
// time limit. Both play the same schedules: every fourth of those the searches played (their
// slack's included), and they must reach the same verdicts: "verdicts_differ" counts those that
// do not (the fresh plays' included), and fails the run. Counters: "solver_per_s" and
// "play_per_s" schedules a second of wall time on one core, "ratio" the processes' time per
// schedule over the solver's; the same on processor time, forked copies and child processes
// included, as "solver_cpu_per_s", "play_cpu_per_s" and "cpu_ratio" (steadier when the machine
// is busy). "fresh_cpu_per_s" is the solver playing the sample one fresh engine each, nothing
// shared: what the sharing is measured against. BM_SolveAll searches every catalogue sub-level
// on two workers; its "ratio" is over playing each sub-level's hint once in this process,
// measured in the same run.
// For the figure on two cores: `taskset -c 0,1 build/release/bench/bench_solver`.
//
// Instructions: valgrind --tool=callgrind build/release/bench/bench_solver --benchmark_filter=Plays

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>

#include "engine/core/Resources.h"
#include "tools/command/CatalogueSubLevels.h"
#include "tools/play/PlaySession.h"
#include "tools/solve/ScheduleSearch.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Tried {
    fs::path diagram;
    wf::Schedule schedule;
    std::vector<std::string> ropeIds;
    wf::ScheduleOutcome outcome;  // the solver's
};

const char* const kSubLevels[] = {"Level3s1", "Level5s1", "Level9s1", "Level21s0", "Level25s2"};

fs::path Diagram(const char* name) { return fs::path(WF_ASSETS_DIR) / "MapConfig" / (std::string(name) + ".drawio"); }

// Searches the sub-levels as `solve` does; returns how many schedules were played, and every
// fourth of them in sample.
size_t SolveSome(std::vector<Tried>& sample) {
    size_t played = 0;
    for (const char* name : kSubLevels) {
        wf::ScheduleSearch::Options options;
        size_t first = sample.size();
        options.onTried = [&](const wf::Schedule& s, const wf::ScheduleOutcome& o) {
            if (played++ % 4 == 0) sample.push_back({Diagram(name), s, {}, o});
        };
        wf::SolveResult r = wf::ScheduleSearch(options).Solve(Diagram(name));
        for (size_t i = first; i < sample.size(); ++i) sample[i].ropeIds = r.ropeIds;
    }
    return played;
}

// Runs the level tool as its own process, its output thrown away; its exit code, or -1 when it
// did not run to an end.
int RunTool(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(WF_LEVEL_TOOL)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, WF_LEVEL_TOOL, &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> PlayArgs(const Tried& t) {
    std::vector<std::string> args{"play", t.diagram.string()};
    std::istringstream words(t.schedule.ToArgs(t.ropeIds));
    for (std::string w; words >> w;) args.push_back(w);
    return args;
}

// Processor time of this process, and of its finished children: what a core spent, however
// busy the machine is.
double OwnCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ChildrenCpu() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto s = [](const timeval& v) { return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

void Setup() {
    wf::Resources::SetRoot(WF_ASSETS_DIR);
    setenv("WHISKERFALL_ASSETS", WF_ASSETS_DIR, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void BM_SolverPlaysAgainstPlayProcesses(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        std::vector<Tried> sample;
        const double c0 = OwnCpu() + ChildrenCpu();
        auto t0 = Clock::now();
        const size_t played = SolveSome(sample);
        auto t1 = Clock::now();
        const double c1 = OwnCpu() + ChildrenCpu();
        int differ = 0;
        for (const Tried& t : sample) {
            wf::SchedulePlayer player(t.diagram, 0, {});
            wf::ScheduleOutcome o;
            benchmark::DoNotOptimize(player.Play(t.schedule, o));
            if (o.verdict != t.outcome.verdict) ++differ;
        }
        const double c2 = OwnCpu() + ChildrenCpu();
        auto t2 = Clock::now();
        for (const Tried& t : sample) {
            const int code = RunTool(PlayArgs(t));
            if (code < 0) state.SkipWithError("the level tool did not run");
            // play's exit code is its verdict
            if (code != static_cast<int>(t.outcome.verdict)) ++differ;
        }
        if (differ) state.SkipWithError("play and the solver reached different verdicts");
        auto t3 = Clock::now();
        const double c3 = OwnCpu() + ChildrenCpu();
        const double n = static_cast<double>(played), k = static_cast<double>(sample.size());
        const double solver = std::chrono::duration<double>(t1 - t0).count(), play = std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(solver);
        state.counters["schedules"] = n;
        state.counters["sampled"] = k;
        state.counters["verdicts_differ"] = differ;
        state.counters["solver_per_s"] = n / solver;
        state.counters["play_per_s"] = k / play;
        state.counters["ratio"] = (play / k) / (solver / n);
        // The same on processor time (the spawning's own share counted with play): steadier on a busy machine.
        state.counters["solver_cpu_per_s"] = n / (c1 - c0);
        state.counters["fresh_cpu_per_s"] = k / (c2 - c1);
        state.counters["play_cpu_per_s"] = k / (c3 - c2);
        state.counters["cpu_ratio"] = ((c3 - c2) / k) / ((c1 - c0) / n);
    }
}
BENCHMARK(BM_SolverPlaysAgainstPlayProcesses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SolveAll(benchmark::State& state) {
    Setup();
    std::string why;
    auto subs = wf::CatalogueSubLevels(WF_ASSETS_DIR, why);
    if (!subs) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        auto t0 = Clock::now();
        wf::PlayScript hint;
        hint.hint = true;
        for (const auto& sub : *subs) {
            std::ostringstream timeline;
            benchmark::DoNotOptimize(wf::PlaySession(hint).Run(sub.diagram, timeline));
        }
        auto t1 = Clock::now();
        wf::ScheduleSearch::Options options;
        options.jobs = 2;
        int winnable = 0;
        for (const auto& sub : *subs) winnable += wf::ScheduleSearch(options).Solve(sub.diagram).winnable == wf::Winnable::Yes;
        auto t2 = Clock::now();
        const double baseline = std::chrono::duration<double>(t1 - t0).count(), solve = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(solve);
        state.counters["sub_levels"] = static_cast<double>(subs->size());
        state.counters["winnable"] = winnable;
        state.counters["seconds"] = solve;
        state.counters["ratio"] = solve / baseline;
    }
}
BENCHMARK(BM_SolveAll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
