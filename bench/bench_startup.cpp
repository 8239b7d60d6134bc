// Cold start of the real program, from process start to the level map accepting input, against
// the waits start-up must keep (two half-second steps; no network: no remote-configuration wait)
// and a bare start of the same program measured in the same run (window opened, one frame drawn in
// it, exit; the window opens at the end of the first frame, so that is two frames).
// Needs a window: run under xvfb-run without a display. Each start uses a fresh data folder, so
// it is a first start (the preference database is created). The map accepts input once the trace
// shows its first button: the trace reaches standard output after the frame that drew it. A start
// that fell back to running headless (the display refused the window) is an error, not a figure.
//
//   xvfb-run -a build/release/bench/bench_startup
//
// "overhead_ms" is what start-up costs beyond its mandated waits (target: at most 300 ms);
// "ratio" is the cold start over (mandated waits + bare start).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMandatedSeconds = 1.0;  // the 0.5 s after the record and the 0.5 s after consent

std::string Program() {
    // Beside this benchmark in the build tree.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "src" / "app" / "whiskerfall").string();
}

fs::path FreshData() {
    static int n = 0;
    const fs::path dir = fs::temp_directory_path() / ("wf-bench-startup-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(n++));
    fs::remove_all(dir);
    return dir;
}

// Lines by which the program says it runs without a window.
bool WithoutWindow(const std::string& line) {
    return line.find("No display") != std::string::npos || line.find("No window") != std::string::npos;
}

// Seconds from starting the program until a line of its output holds the mark (then it is stopped
// by its process id), or until it exits when no mark is given. Negative when the mark never came
// or the program ran without a window.
double TimeTo(std::vector<std::string> args, const char* mark) {
    const fs::path data = FreshData();
    args.insert(args.begin(), {Program(), "--data-dir", data.string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    double seconds = -1;
    bool windowless = false;
    FILE* from = fdopen(out[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, from)) {
        const std::string l = line;
        if (WithoutWindow(l)) {
            windowless = true;
            kill(pid, SIGTERM);
            break;
        }
        if (mark && l.find(mark) != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            kill(pid, SIGTERM);
            break;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mark && !windowless) seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::fclose(from);
    fs::remove_all(data);
    return seconds;
}

void BareStart(benchmark::State& state) {
    for (auto _ : state) {
        const double s = TimeTo({"--frames", "2"}, nullptr);
        if (s < 0) {
            state.SkipWithError("the program ran without a window");
            return;
        }
        state.SetIterationTime(s);
    }
}

void ColdStartToLevelMap(benchmark::State& state) {
    double bare = 0, cold = 0, fastest = 1e9, slowest = 0;
    int n = 0;
    for (auto _ : state) {
        const double b = TimeTo({"--frames", "2"}, nullptr);
        // The map accepts input once its first button is usable.
        const double s = TimeTo({"--trace"}, "button GUI_MainMenuHandler");
        if (b < 0 || s < 0) {
            state.SkipWithError("the level map never came up in a window");
            return;
        }
        bare += b;
        cold += s;
        fastest = std::min(fastest, s);
        slowest = std::max(slowest, s);
        ++n;
        state.SetIterationTime(s);
    }
    if (n == 0) return;
    bare /= n;
    cold /= n;
    state.counters["cold_s"] = cold;
    state.counters["cold_min_s"] = fastest;
    state.counters["cold_max_s"] = slowest;
    state.counters["bare_s"] = bare;
    state.counters["mandated_s"] = kMandatedSeconds;
    state.counters["overhead_ms"] = (cold - kMandatedSeconds) * 1000.0;
    state.counters["ratio"] = cold / (kMandatedSeconds + bare);
}

}  // namespace

BENCHMARK(BareStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ColdStartToLevelMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
