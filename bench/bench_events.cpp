// What analytics cost the frames: a shipped sub-level drawn in a window (run under xvfb-run
// without a display), in blocks of 100 frames, bare and with 100 events raised every frame,
// delivered to the local event log (a file) and to a local collector (an HTTP server on a
// loopback port). One run: the sub-level is started afresh before every block, so that both kinds
// of block play the same 100 frames, and the two kinds take turns (bare first in one round,
// events first in the next), so drift of a shared machine touches both alike. The calls are the
// game's two kinds, half and half: a FireEventManager moment named from level numbers, and an
// event its caller names with a fixed text.
//
// The figures, each a median over the rounds:
// - frame_ratio: the main thread's CPU time for the frames with events over the same without:
//   what the events cost the frames. "round by round" is the median of each round's own ratio,
//   with the ranks that bound it at 95 % confidence (the rounds scatter by several percent on a
//   shared machine, even between two blocks that play the same frames).
//   "calls" is the main thread's time inside the analytics calls themselves; the rest of the
//   difference is what the other threads' work costs the frames (caches, switches).
// - the delivery and collector threads' CPU, apart: the events' work off the frames, which runs
//   at the lowest priority on the time the frames leave. A block with events ends when the log
//   holds its events and the collector has posted them, so these figures carry all their work.
// - process_ratio: the whole game process, the renderer's threads included. The collector
//   server is another process (this program, started with --serve, on the cores the bench was not
//   given: it stands for a machine elsewhere), and its CPU is shown apart.
//
//   xvfb-run -a taskset -c 0,1 build/release/bench/bench_events
//
// Instructions of the main thread (only the thread that toggles is counted, so read "summary"
// from each run's file -01, ratio = events / bare). Run them without taskset: given one core, the
// renderer draws on the main thread and the frames are another workload. The collector process
// is not traced.
//   xvfb-run -a valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes --callgrind-out-file=/tmp/ev.bare build/release/bench/bench_events --only=bare
//   xvfb-run -a valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes --callgrind-out-file=/tmp/ev.events build/release/bench/bench_events --only=events
//   grep summary /tmp/ev.bare-01 /tmp/ev.events-01
//
// The log lines of the events are off, as in a release game (the debug switch is off there).
//
// Measured 26 Dec 2026 on the release build, on 2 cores each of a shared machine, three runs side
// by side at a time. The bare frames cost the main thread 24-54 ms a block, as the machine's load
// varied. With the calls handed over 1024 at a time or when the delivery thread asks, and the
// once-a-frame look at the analytics switch reading no preference: the calls 22-36 ns (they were
// 41-70 ns; the frame's first call, its code and data cold, takes about 1.4 us of the frame's
// 3.5 us), 0.6-1.2 % of the frames; the delivery thread 2.4-3.8 ms and the collector thread
// 4.5-8.6 ms a block off the frames (0.7-1.2 us an event); round by round 0.985-1.053 in 26
// runs, median 1.023 (it was 1.007-1.051 before). Main-thread instructions: bare 142.6 M, with
// events 144.6 M (1.014: about 99 instructions a call, against 108 before; what the calls saved
// was mostly the frame's cold memory, not instructions). The same run with no calls at all in either kind of block gives round by
// round 0.98-1.00: the scatter alone.
//
// Where the rest goes: in one process with five kinds of block taking turns (bare; the calls with
// no sinks; the log and the collector posting 500, 2000 or 5000 events at once), three runs, the
// calls alone 0.994-1.013, the whole 1.005-1.009 with posts of 500 and 1.008-1.016 with posts
// of 2000, which cut the collector's CPU by 40 %. And in three more, with the log alone
// 0.999-1.010 and the collector alone 1.014-1.035. So what the frames pay beyond the calls is
// the collector's work beside them, not the amount of its CPU; posts of more than 500 events
// also let lines go past the queue's bound while a post was on its way.

#include <benchmark/benchmark.h>
#include <httplib.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>
#include <memory>
#include <thread>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "level/LevelTypes.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/PuzzleTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsEventConst.h"
#include "services/analytics/EventCollector.h"
#include "services/analytics/EventDelivery.h"
#include "services/analytics/EventLogFile.h"
#include "services/analytics/FireEventManager.h"

namespace {
namespace fs = std::filesystem;

constexpr int kFrames = 100;
constexpr int kEventsPerFrame = 100;
constexpr const char* kNamed[] = {wf::AnalyticsEventConst::af_rewarded_logicgame,
                                  wf::AnalyticsEventConst::af_rewarded_successfullyloaded,
                                  wf::AnalyticsEventConst::af_rewarded_displayed};

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The collector: another process (this program, started with --serve), as a collector is another
// machine, so that its memory and threads are not the game's. It accepts every batch, on the cores
// the game was not given when there are any, and ends with the bench.
int Serve(int portOut) {
    cpu_set_t game, elsewhere;
    CPU_ZERO(&elsewhere);
    if (sched_getaffinity(0, sizeof game, &game) == 0) {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        for (int c = 0; c < cores && c < CPU_SETSIZE; ++c)
            if (!CPU_ISSET(c, &game)) CPU_SET(c, &elsewhere);
        if (CPU_COUNT(&elsewhere) > 0) sched_setaffinity(0, sizeof elsewhere, &elsewhere);
    }
    httplib::Server server;
    server.Post("/collect", [](const httplib::Request&, httplib::Response&) {});
    const int port = server.bind_to_any_port("127.0.0.1");
    if (write(portOut, &port, sizeof port) != sizeof port) return 1;
    close(portOut);
    return server.listen_after_bind() ? 0 : 1;
}

const char* gProgram = "/proc/self/exe";  // this program (under valgrind, not valgrind's own)

struct Collector {
    pid_t pid = -1;
    int port = 0;

    Collector() {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ends[0]);
            const std::string serve = "--serve=" + std::to_string(ends[1]);
            execl(gProgram, gProgram, serve.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        if (pid < 0 || read(ends[0], &port, sizeof port) != sizeof port) port = 0;
        close(ends[0]);
    }
    // The server's CPU time so far, in seconds.
    double Seconds() const {
        double total = 0;
        std::error_code ec;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
            std::ifstream stat(task.path() / "schedstat");
            unsigned long long ns = 0;
            if (stat >> ns) total += static_cast<double>(ns) * 1e-9;
        }
        return total;
    }
    ~Collector() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// CPU time so far of the process's threads, by kind, in seconds (threads that have ended are
// left out: the process clock still holds them).
struct ThreadTimes {
    double main = 0;      // the frames
    double delivery = 0;   // the game's delivery thread (the log and the collector's queue)
    double collector = 0;  // the game's collector thread (the posts)
    double other = 0;     // the renderer's threads and the rest
};
ThreadTimes ReadThreadTimes() {
    ThreadTimes t;
    const std::string self = std::to_string(getpid());
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (!(stat >> ns)) continue;
        std::ifstream commFile(task.path() / "comm");
        std::string comm;
        std::getline(commFile, comm);
        const double s = static_cast<double>(ns) * 1e-9;
        if (task.path().filename() == self)
            t.main += s;
        else if (comm == wf::EventDelivery::kThreadName)
            t.delivery += s;
        else if (comm == wf::EventCollector::kThreadName)
            t.collector += s;
        else
            t.other += s;
    }
    return t;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The scene and the delivery, made once.
struct Scene {
    Collector collector;
    wf::EventCollector* post = nullptr;
    std::unique_ptr<wf::Engine> engine;
    wf::GameObject* map = nullptr;
    std::string levelText;
    bool ok = false;
    // The event log's folder, this run's own, so that runs side by side keep their logs apart.
    const fs::path dir = fs::temp_directory_path() / ("wf-bench-events-" + std::to_string(getpid()));

    Scene() {
        wf::Log::SetEnabled(false);
        if (collector.port == 0) return;
        fs::remove_all(dir);
        std::vector<std::unique_ptr<wf::EventSink>> sinks;
        sinks.push_back(std::make_unique<wf::EventLogFile>(dir / wf::EventLogFile::kFileName));
        auto c = std::make_unique<wf::EventCollector>("http://127.0.0.1:" + std::to_string(collector.port) + "/collect");
        c->SetConsent(wf::EventCollector::Consent::Allowed);
        post = c.get();
        sinks.push_back(std::move(c));
        wf::EventDelivery::ReplaceGlobal(std::make_unique<wf::EventDelivery>(std::move(sinks), post));

        wf::EngineOptions options;
        options.headless = false;
        options.seed = 7;
        engine = std::make_unique<wf::Engine>(options);
        wf::WindowOptions wo;
        wo.vsync = false;
        wo.height = 960;
        if (!wf::Window::Open(*engine, wo)) return;
        wf::RegisterEngineTypes();
        wf::RegisterPuzzleTypes();
        wf::RegisterLevelTypes();
        auto* cam = wf::GameObject::Create("Main Camera")->AddComponent<wf::Camera>();
        cam->gameObject().SetTag("MainCamera");
        cam->orthographicSize = 8;
        auto text = wf::Resources::ReadFile(wf::Resources::Root() / "MapConfig" / "Level22s0.drawio");
        if (!text) return;
        levelText = *text;
        ok = Restart();
    }
    // The sub-level as it starts, made again, so that every block plays the same frames.
    bool Restart() {
        if (map) {
            wf::Destroy(map);
            engine->Step();  // the old one goes at the end of a frame
        }
        wf::Random::Seed(7);
        map = wf::TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
        auto* controller = map ? map->GetComponent<wf::PuzzleController>() : nullptr;
        if (!controller) return false;
        map->SetActive(false);
        controller->mapTextAsset = levelText;
        controller->mapId = "Level22s0";
        controller->Build(&map->transform());
        map->SetActive(true);
        return true;
    }
    ~Scene() {
        engine.reset();
        wf::EventDelivery::ReplaceGlobal(nullptr);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

struct Block {
    double frame = 0, process = 0, calls = 0, delivery = 0, collector = 0, server = 0;
};

// 100 frames, with or without the events, and their figures.
Block Frames(Scene& scene, bool events, int& level) {
    Block b;
    if (!scene.Restart()) return b;
    const ThreadTimes threads0 = ReadThreadTimes();
    const double frame0 = Seconds(CLOCK_THREAD_CPUTIME_ID), process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double server0 = scene.collector.Seconds();
    for (int f = 0; f < kFrames; ++f) {
        scene.engine->Step();
        // The same clock reads in both kinds of block, so they cost both alike.
        const double calls0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        if (events) {
            for (int e = 0; e < kEventsPerFrame; e += 2) {
                // The game's two kinds of call, half and half: a moment whose names FireEventManager
                // makes from level numbers, and an event the caller names with a fixed text.
                wf::FireEventManager::ShowEventCatRace(level % 90 + 1, e % 3);
                wf::AnalyticService::Instance()->LogEvent(kNamed[e % 3], nullptr, wf::ANALYTIC_MODULE::FIREBASE_APPSFLYER);
            }
            ++level;
        }
        b.calls += Seconds(CLOCK_THREAD_CPUTIME_ID) - calls0;
    }
    // The frames end here. What they left behind is written and posted before the other clocks
    // stop, so those figures carry it, and none of it spills into the next block; the waiting for
    // it (polling, a little CPU) is the bench's, not the frames'.
    b.frame = Seconds(CLOCK_THREAD_CPUTIME_ID) - frame0;
    wf::EventDelivery::Global().Flush();
    while (scene.post->Queued() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    b.process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    const ThreadTimes threads = ReadThreadTimes();
    b.delivery = threads.delivery - threads0.delivery;
    b.collector = threads.collector - threads0.collector;
    b.server = scene.collector.Seconds() - server0;
    return b;
}

constexpr int kWarmUpBlocks = 4;
std::vector<Block> bare, withEvents;

void BareAndWithEventsTakingTurns(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError("no collector, no window or no sub-level (run under xvfb-run)");
        return;
    }
    int level = 0, round = 0;
    for (int i = 0; i < kWarmUpBlocks; ++i) Frames(scene, i % 2 == 1, level);
    for (auto _ : state) {
        const bool eventsFirst = round++ % 2 == 1;
        const Block first = Frames(scene, eventsFirst, level);
        const Block second = Frames(scene, !eventsFirst, level);
        bare.push_back(eventsFirst ? second : first);
        withEvents.push_back(eventsFirst ? first : second);
        state.SetIterationTime(first.frame + second.frame);
    }
    state.counters["events"] = static_cast<double>(withEvents.size()) * kFrames * kEventsPerFrame;
}

std::vector<double> Of(const std::vector<Block>& blocks, double Block::*figure) {
    std::vector<double> out;
    for (const Block& b : blocks) out.push_back(b.*figure);
    return out;
}

}  // namespace

BENCHMARK(BareAndWithEventsTakingTurns)->UseManualTime()->Iterations(120);

namespace {

// Under callgrind: a few blocks of one kind, counted, after as many uncounted.
int RunOnce(const char* kind) {
    const bool events = std::strcmp(kind, "events") == 0;
    if (!events && std::strcmp(kind, "bare") != 0) return 2;
    Scene scene;
    if (!scene.ok) return 1;
    constexpr int kCountedBlocks = 2;
    int level = 0;
    for (int i = 0; i < kCountedBlocks; ++i) Frames(scene, events, level);
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < kCountedBlocks; ++i) Frames(scene, events, level);
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    gProgram = argv[0];
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--serve=", 8) == 0) return Serve(std::atoi(argv[i] + 8));
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--only=", 7) == 0) return RunOnce(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bare.empty()) return 1;
    const double bareFrame = Median(Of(bare, &Block::frame)), eventFrame = Median(Of(withEvents, &Block::frame));
    const double bareProcess = Median(Of(bare, &Block::process)), eventProcess = Median(Of(withEvents, &Block::process));
    const double calls = Median(Of(withEvents, &Block::calls)) - Median(Of(bare, &Block::calls));
    std::vector<double> paired;  // each round's two blocks, next to each other in time
    for (size_t i = 0; i < bare.size(); ++i) paired.push_back(withEvents[i].frame / bare[i].frame);
    // The rounds' ratios scatter by several percent on a shared machine: the ranks that bound their
    // median with 95 % confidence say how far the figure can be trusted.
    std::sort(paired.begin(), paired.end());
    const double n = static_cast<double>(paired.size()), spread = 0.98 * std::sqrt(n);
    const double low = paired[static_cast<size_t>(std::max(0.0, std::floor(n / 2 - spread)))];
    const double high = paired[static_cast<size_t>(std::min(n - 1, std::ceil(n / 2 + spread)))];
    const double delivery = Median(Of(withEvents, &Block::delivery)) - Median(Of(bare, &Block::delivery));
    const double collector = Median(Of(withEvents, &Block::collector)) - Median(Of(bare, &Block::collector));
    const double server = Median(Of(withEvents, &Block::server));
    constexpr int kEvents = kFrames * kEventsPerFrame;
    std::printf("%zu rounds of 100 frames, medians: bare %.3f ms, with %d events %.3f ms of main-thread CPU: frame_ratio %.4f"
                " (round by round %.4f, 95 %% between %.4f and %.4f)\n",
                bare.size(), bareFrame * 1e3, kEvents, eventFrame * 1e3, eventFrame / bareFrame, Median(paired), low, high);
    std::printf("  of which in the calls: %.3f ms (%.0f ns a call)\n", calls * 1e3, calls * 1e9 / kEvents);
    std::printf("off the frames: the delivery thread %.3f ms more, the collector thread %.3f ms more"
                " (%.2f us an event, %.1f %% of the bare frames)\n",
                delivery * 1e3, collector * 1e3, (delivery + collector) * 1e6 / kEvents,
                100 * (delivery + collector) / bareFrame);
    std::printf("  the collector server, another process: %.3f ms\n", server * 1e3);
    std::printf("process CPU (the renderer's threads included): %.3f ms vs %.3f ms: process_ratio %.4f\n",
                bareProcess * 1e3, eventProcess * 1e3, eventProcess / bareProcess);
    return 0;
}

