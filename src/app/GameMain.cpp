// The whiskerfall program: reads its options, starts the engine and runs the game.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppTypes.h"
#include "app/GameService.h"
#include "app/SceneName.h"
#include "app/autoplay/HintAutoplay.h"
#include "app/demo/DemoDirector.h"
#include "app/trace/TraceWriter.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "player/DateTimeText.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "gameplay/driver/LevelFileWatcher.h"
#include "level/LevelTypes.h"
#include "puzzle/PuzzleTypes.h"
#include "screens/ScreensTypes.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowAfterFirstFrame.h"
#include "engine/storage/PreferenceStore.h"

namespace {

struct GameOptions {
    bool headless = false;
    int frames = -1;  // < 0: until the game quits
    uint64_t seed = 0;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;  // PNG written after the last frame; needs a window
    int level = 0;           // > 0: play this level at once
    std::string levelFile;   // play this diagram, rebuilt whenever it changes
    bool demo = false;       // the hanging-box demo instead of the game
    std::string input;       // a script of taps, swipes and keys to play
    bool trace = false;      // print what happens, one line per event, to standard output
    std::string clock;       // the wall clock at start, "YYYY-MM-DD HH:MM:SS"
    int autoplayRounds = 0;  // > 0: play the catalogue by its hints this many times, then quit
};

void PrintUsage() {
    std::fputs(
        "usage: whiskerfall [--headless] [--frames N] [--seed N] [--data-dir DIR] [--assets DIR]\n"
        "                   [--screenshot FILE] [--level N | --level-file FILE | --demo]\n"
        "                   [--input FILE] [--trace] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--autoplay-hints N]\n"
        "  Starts on the splash and the level map; --level and --level-file go on to the level.\n"
        "  --headless      no window and no sound, a fixed frame time\n"
        "  --frames N      stop after N frames\n"
        "  --seed N        seed of the shared random generator\n"
        "  --data-dir DIR  where the player's data is kept\n"
        "  --assets DIR    the assets folder\n"
        "  --screenshot FILE  save the window as PNG after the last frame (default 60 frames)\n"
        "  --level N       play level N at once\n"
        "  --level-file FILE  play one level diagram, rebuilt whenever the file changes\n"
        "  --demo          the engine demo: a box on a chain, a button that cuts it\n"
        "  --input FILE    play a script of taps, swipes and keys (see the README)\n"
        "  --trace         print scenes, screens, buttons, levels and ropes as they come and go\n"
        "  --clock TEXT    the wall clock the game reads at start; it runs on from there\n"
        "  --autoplay-hints N  play every level from --level (or 1) to the last by its hints, N times, then quit\n",
        stderr);
}

std::optional<unsigned long long> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string s(text);
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (!end || *end != '\0' || s[0] == '-') return std::nullopt;
    return v;
}

// Fills options from the command line; false (after saying why) when it cannot be read.
bool ParseOptions(int argc, char** argv, GameOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--input" || arg == "--clock") {
            auto text = value();
            if (!text || text->empty()) {
                std::fprintf(stderr, "whiskerfall: %s needs %s\n", std::string(arg).c_str(),
                             arg == "--input" ? "a file name" : "a date and time");
                return false;
            }
            (arg == "--input" ? options.input : options.clock) = std::string(*text);
        } else if (arg == "--frames" || arg == "--seed") {
            auto text = value();
            auto number = text ? ParseNumber(*text) : std::nullopt;
            if (!number || (arg == "--frames" && *number > 1000000000ULL)) {
                std::fprintf(stderr, "whiskerfall: %s needs a whole number\n", std::string(arg).c_str());
                return false;
            }
            if (arg == "--frames")
                options.frames = static_cast<int>(*number);
            else
                options.seed = *number;
        } else if (arg == "--autoplay-hints") {
            auto text = value();
            auto number = text ? ParseNumber(*text) : std::nullopt;
            if (!number || *number < 1 || *number > 1000ULL) {
                std::fputs("whiskerfall: --autoplay-hints needs a number of rounds from 1 to 1000\n", stderr);
                return false;
            }
            options.autoplayRounds = static_cast<int>(*number);
        } else if (arg == "--level") {
            auto text = value();
            auto number = text ? ParseNumber(*text) : std::nullopt;
            if (!number || *number < 1 || *number > 1000000ULL) {
                std::fputs("whiskerfall: --level needs a level number from 1\n", stderr);
                return false;
            }
            options.level = static_cast<int>(*number);
        } else if (arg == "--level-file") {
            auto text = value();
            if (!text || text->empty()) {
                std::fputs("whiskerfall: --level-file needs a file name\n", stderr);
                return false;
            }
            options.levelFile = std::string(*text);
        } else if (arg == "--screenshot") {
            auto text = value();
            if (!text || text->empty()) {
                std::fprintf(stderr, "whiskerfall: --screenshot needs a file name\n");
                return false;
            }
            options.screenshot = std::string(*text);
        } else if (arg == "--data-dir" || arg == "--assets") {
            auto text = value();
            if (!text || text->empty()) {
                std::fprintf(stderr, "whiskerfall: %s needs a folder\n", std::string(arg).c_str());
                return false;
            }
            (arg == "--data-dir" ? options.dataDir : options.assetsDir) = std::string(*text);
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "whiskerfall: unknown option %s\n", std::string(arg).c_str());
            return false;
        }
    }
    return true;
}

// The three scenes must read before anything runs: the game cannot go on without one.
bool ScenesRead() {
    for (const char* scene : {wf::SceneName::Initial, wf::SceneName::Main, wf::SceneName::GamePlay}) {
        std::vector<std::string> errors;
        if (wf::TemplateLibrary::Current().Load(std::string("Scenes/") + scene, errors)) continue;
        std::fprintf(stderr, "whiskerfall: the scene file Scenes/%s.json cannot be read:\n", scene);
        for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    if (options.level > 0 && !options.levelFile.empty()) {
        std::fputs("whiskerfall: choose --level or --level-file, not both\n", stderr);
        return 2;
    }
    if (options.autoplayRounds > 0 && (!options.levelFile.empty() || options.demo)) {
        std::fputs("whiskerfall: --autoplay-hints plays the catalogue; drop --level-file and --demo\n", stderr);
        return 2;
    }
    // The script is read whole before anything runs, so a typo never plays half a run.
    wf::InputScript script;
    if (!options.input.empty()) {
        auto text = wf::Resources::ReadFile(options.input);
        if (!text) {
            std::fprintf(stderr, "whiskerfall: cannot read the input script %s\n", options.input.c_str());
            return 2;
        }
        if (!script.Parse(*text)) {
            std::fprintf(stderr, "whiskerfall: %s line %d: %s\n", options.input.c_str(), script.error()->line,
                         script.error()->message.c_str());
            return 2;
        }
    }
    std::optional<wf::DateTime> clock;
    if (!options.clock.empty()) {
        clock = wf::DateTimeText::Parse(options.clock);
        if (!clock) {
            std::fputs("whiskerfall: --clock needs \"YYYY-MM-DD HH:MM:SS\"\n", stderr);
            return 2;
        }
    }
    if (!options.dataDir.empty()) {
        wf::Paths::SetDataDir(options.dataDir);
    } else if (!options.levelFile.empty()) {
        // A preview wins and loses levels; it keeps the player's own progress out of it.
        wf::Paths::SetDataDir(std::filesystem::temp_directory_path() / "whiskerfall-level-file");
    }

    if (!options.screenshot.empty() && options.headless) {
        std::fputs("whiskerfall: --screenshot needs a window; drop --headless\n", stderr);
        return 2;
    }
    // The preference store opens (on its first read) while the display is checked and the engine
    // made: on a first start it creates its database, which waits for the disk. Nothing else
    // touches it until the wait below.
    std::future<void> preferencesOpened;
    if (!options.demo) {
        wf::Paths::DataDir();  // settled before the worker reads it
        preferencesOpened = std::async(std::launch::async,
                                       [] { wf::PreferenceStore::Global().GetInt("GameConfig_EnableCreativeUI", 0); });
    }
    if (!options.screenshot.empty() && options.frames < 1) options.frames = options.frames < 0 ? 60 : 1;
    // A window needs a display; without one (and without a screenshot to take off screen) the
    // game runs headless rather than invisibly.
    bool windowed = !options.headless && wf::Window::DisplayAvailable();
    if (windowed && options.screenshot.empty() && !wf::Window::HasVisibleDisplay()) windowed = false;
    if (!options.headless && !windowed) wf::Log::Info("No display: running headless");
    if (!windowed) wf::Window::ReleaseDisplayCheck();

    wf::EngineOptions engineOptions;
    engineOptions.headless = !windowed;
    engineOptions.seed = options.seed;
    engineOptions.assetsDir = options.assetsDir;
    wf::Engine engine(engineOptions);
    wf::RegisterEngineTypes();
    wf::RegisterFrameworkAudioTypes();
    wf::DemoDirector::RegisterTypes();
    if (clock) wf::DateTimeText::SetClock(*clock);
    wf::Renderer& renderer = wf::Renderer::Install(engine);
    // The window opens after the first frame, beside the start-up that frame begins; a screenshot
    // counts drawn frames from its request, so a run that takes one opens it first.
    if (windowed && !options.screenshot.empty() && !wf::Window::Open(engine)) {
        wf::Window::ReleaseDisplayCheck();
        return 1;
    }
    if (windowed && options.screenshot.empty()) wf::WindowAfterFirstFrame::Install(engine);
    if (preferencesOpened.valid()) preferencesOpened.wait();
    int exitCode = 0;
    if (!options.screenshot.empty())
        renderer.RequestScreenshot(options.screenshot, options.frames - 1, [&exitCode](bool ok) {
            if (!ok) exitCode = 1;
        });
    script.PlayInto(engine.input().script(), engine.options().frameTime);

    if (options.trace) {
        wf::GameObject* traceObject = wf::GameObject::Create("[Trace]");
        wf::DontDestroyOnLoad(traceObject);
        traceObject->AddComponent<wf::TraceWriter>();
    }

    if (!options.demo) {
        wf::RegisterPuzzleTypes();
        wf::RegisterLevelTypes();
        wf::RegisterGameplayTypes();
        wf::RegisterDriverTypes();
        wf::RegisterAppTypes();
        wf::RegisterScreensTypes();
        if (!ScenesRead()) return 3;
        wf::GameService::Services = wf::StartupServices::Game();
        if (options.level > 0) wf::GameService::StartLevel = options.level;
        if (options.autoplayRounds > 0) wf::HintAutoplay::Start(options.autoplayRounds, std::max(options.level, 1));
        if (!options.levelFile.empty()) {
            std::filesystem::path file = std::filesystem::absolute(options.levelFile);
            wf::GameService::DiagramFile = file;
            wf::GameObject* watcher = wf::GameObject::Create("[LevelFileWatcher]");
            wf::DontDestroyOnLoad(watcher);
            watcher->AddComponent<wf::LevelFileWatcher>()->File = file;
        }
        engine.scenes().LoadScene(wf::SceneName::Initial);
        engine.Run(options.frames);
        return options.autoplayRounds > 0 && exitCode == 0 ? wf::HintAutoplay::ExitCode() : exitCode;
    }

    // Without a frame limit the demo ends by itself once the box has landed.
    const bool quitAfterLanding = options.frames < 0;
    engine.scenes().RegisterScene(wf::DemoDirector::kSceneName, [quitAfterLanding](wf::Scene&) {
        wf::DemoDirector::BuildScene(quitAfterLanding);
    });
    engine.scenes().LoadSceneAsync(wf::DemoDirector::kSceneName);
    engine.Run(options.frames);
    return exitCode;
}
