// The real program, run the way a tester or a bug report runs it: an input script in, the trace
// out. Every run starts from a fresh data folder with the same seed, so it repeats exactly.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wf {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> trace;  // standard output, one line each
    std::string errors;              // standard error
    std::filesystem::path data;      // the run's data folder
};

class WholeGame : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        work = fs::temp_directory_path() / ("wf-whole-game-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    // Runs whiskerfall headless with a fresh data folder; `script` becomes its --input file.
    RunResult Run(const std::string& args, const std::string& script = "", const fs::path& assets = WF_ASSETS_DIR) {
        static int runs = 0;
        const fs::path data = work / ("data" + std::to_string(runs));
        const fs::path out = work / ("out" + std::to_string(runs));
        const fs::path err = work / ("err" + std::to_string(runs));
        std::string command = "\"" + std::string(WF_GAME_PROGRAM) + "\" --headless --seed 3 --assets \"" +
                              assets.string() + "\" --data-dir \"" + data.string() + "\" " + args;
        if (!script.empty()) {
            const fs::path file = work / ("script" + std::to_string(runs) + ".txt");
            std::ofstream(file) << script;
            command += " --input \"" + file.string() + "\"";
        }
        ++runs;
        command += " >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
        RunResult r;
        r.data = data;
        const int status = std::system(command.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream o(out);
        for (std::string line; std::getline(o, line);) r.trace.push_back(line);
        std::ifstream e(err);
        r.errors.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return r;
    }
    // A copy of the assets folder whose top entries are links, except the file written here.
    fs::path AssetsWith(const std::string& resource, const std::string& text) {
        const fs::path root = work / "assets";
        const fs::path target = root / resource;
        // Link everything beside the path down to the file, so only that file differs.
        fs::path source = WF_ASSETS_DIR, copy = root;
        fs::create_directories(root);
        for (const auto& part : fs::path(resource).parent_path()) {
            for (const auto& entry : fs::directory_iterator(source))
                if (entry.path().filename() != part && !fs::exists(copy / entry.path().filename()))
                    fs::create_symlink(entry.path(), copy / entry.path().filename());
            source /= part;
            copy /= part;
            fs::create_directories(copy);
        }
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != target.filename() && !fs::exists(copy / entry.path().filename()))
                fs::create_symlink(entry.path(), copy / entry.path().filename());
        std::ofstream(target) << text;
        return root;
    }
    static std::string Text(const std::string& path) {
        std::ifstream in(fs::path(WF_ASSETS_DIR) / path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The first line holding `what`, without its time; nullopt when none.
    static std::optional<std::string> Find(const RunResult& r, const std::string& what) {
        for (const std::string& line : r.trace)
            if (line.find(what) != std::string::npos) return line.substr(line.find(' ') + 1);
        return std::nullopt;
    }
    static float TimeOf(const RunResult& r, const std::string& what) {
        for (const std::string& line : r.trace)
            if (line.find(what) != std::string::npos) return std::stof(line);
        return -1;
    }
    static size_t IndexOf(const RunResult& r, const std::string& what) {
        for (size_t i = 0; i < r.trace.size(); ++i)
            if (r.trace[i].find(what) != std::string::npos) return i;
        return r.trace.size();
    }

    fs::path work;
};

TEST_F(WholeGame, AFreshStartShowsTheSplashThenTheLevelMap) {
    if (Text("Prefabs/GUI/GUIManager.json").find("/SplashScreen\"") == std::string::npos)
        GTEST_SKIP() << "the splash screen has no template in the handler table yet";
    const RunResult r = Run("--trace --frames 600");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const size_t splash = IndexOf(r, "screen GUI_SplashScreenHandler showed");
    const size_t map = IndexOf(r, "screen GUI_MainMenuHandler showed");
    const size_t gone = IndexOf(r, "screen GUI_SplashScreenHandler hidden");
    EXPECT_LT(IndexOf(r, "scene Initial loaded"), splash);
    EXPECT_LT(splash, map);
    EXPECT_LT(map, r.trace.size());
    EXPECT_LT(gone, r.trace.size());
    EXPECT_TRUE(Find(r, "button GUI_MainMenuHandler ").has_value()) << "the map offers something to tap";
}

// The centre of a button's rectangle from its "shown" line; nullopt when the trace has none.
std::optional<std::string> CentreOf(const std::vector<std::string>& trace, const std::string& button) {
    for (const std::string& line : trace) {
        std::istringstream in(line);
        std::string t, word, owner, name, state;
        float x, y, w, h;
        if (in >> t >> word >> owner >> name >> x >> y >> w >> h >> state && word == "button" &&
            owner + " " + name == button && state == "shown") {
            std::ostringstream c;
            c << x + w / 2 << " " << y + h / 2;
            return c.str();
        }
    }
    return std::nullopt;
}

TEST_F(WholeGame, PlayFromTheMapThenPauseAndHomeBringThePlayerBack) {
    if (Text("Prefabs/GUI/GUIManager.json").find("/PausePopup\"") == std::string::npos)
        GTEST_SKIP() << "the pause popup has no template in the handler table yet";
    const RunResult map = Run("--trace --frames 120");
    const auto play = CentreOf(map.trace, "GUI_MainMenuHandler PlayButton");
    ASSERT_TRUE(play.has_value()) << "the map's play button is in the trace";
    const float mapUp = TimeOf(map, "button GUI_MainMenuHandler PlayButton");

    // Play twice in a row, then the back key in the level.
    std::ostringstream script;
    script << mapUp + 0.3f << " tap " << *play << "\n"
           << mapUp + 0.4f << " tap " << *play << "\n"
           << mapUp + 3.0f << " key Escape\n";
    const RunResult paused = Run("--trace --frames 400", script.str());
    ASSERT_EQ(paused.exitCode, 0) << paused.errors;
    size_t loads = 0;
    for (const std::string& line : paused.trace) loads += line.find("scene GamePlay loaded") != std::string::npos;
    EXPECT_EQ(loads, 1u) << "two taps, one load";
    EXPECT_LT(IndexOf(paused, "scene GamePlay loaded"), IndexOf(paused, "level 1 sublevel 0 playing"));
    EXPECT_LT(IndexOf(paused, "level 1 sublevel 0 playing"), IndexOf(paused, "screen GUI_PausePopupHandler showed"));
    const auto home = CentreOf(paused.trace, "GUI_PausePopupHandler HomeButton");
    ASSERT_TRUE(home.has_value()) << "the pause popup offers home";

    script << TimeOf(paused, "button GUI_PausePopupHandler HomeButton") + 0.3f << " tap " << *home << "\n";
    const RunResult back = Run("--trace --frames 600", script.str());
    ASSERT_EQ(back.exitCode, 0) << back.errors;
    const size_t mainLoaded = IndexOf(back, "scene Main loaded");
    ASSERT_LT(mainLoaded, back.trace.size());
    EXPECT_LT(IndexOf(back, "screen GUI_PausePopupHandler showed"), mainLoaded);
    bool mapAgain = false;
    for (size_t i = mainLoaded; i < back.trace.size(); ++i)
        mapAgain = mapAgain || back.trace[i].find("button GUI_MainMenuHandler PlayButton") != std::string::npos;
    EXPECT_TRUE(mapAgain) << "the map is back and can be played again";
}

TEST_F(WholeGame, AScriptedSwipeAcrossTheTracedRopeWinsTheFirstLevel) {
    // First run: where the rope is, as the trace tells a script writer.
    const RunResult look = Run("--trace --frames 150 --level 1");
    ASSERT_EQ(look.exitCode, 0) << look.errors;
    ASSERT_LT(IndexOf(look, "scene GamePlay loaded"), IndexOf(look, "level 1 sublevel 0 playing"));
    const auto rope = Find(look, " rope ");
    ASSERT_TRUE(rope.has_value());
    std::istringstream in(*rope);
    std::string word, id;
    float x1, y1, x2, y2;
    in >> word >> id >> x1 >> y1 >> x2 >> y2;
    const float playing = TimeOf(look, "level 1 sublevel 0 playing");
    const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;

    // Second run: the same start, and a swipe across the rope's middle.
    std::ostringstream script;
    script << "# cut the only rope\n"
           << playing + 0.5f << " swipe " << mx - 150 << " " << my << " " << mx + 150 << " " << my << "\n";
    const RunResult play = Run("--trace --frames 600 --level 1", script.str());
    ASSERT_EQ(play.exitCode, 0) << play.errors;
    EXPECT_EQ(Find(play, " rope "), rope) << "the same start puts the rope in the same place";
    EXPECT_TRUE(Find(play, "level 1 sublevel 0 won").has_value());
    EXPECT_TRUE(Find(play, "result won").has_value());
    // No address is set: the moments stay in the local event log, on the first day twice.
    std::vector<std::string> events;
    std::ifstream log(play.data / "analytics_events.jsonl");
    for (std::string line; std::getline(log, line);)
        if (line.find(R"("target":"Firebase")") != std::string::npos)
            events.push_back(line.substr(line.find(R"("name":")") + 8, line.find(R"(","params")") - line.find(R"("name":")") - 8));
    EXPECT_EQ(events, (std::vector<std::string>{"d0_loading_completed", "playgame", "level_1_0_start_d0",
                                                "level_1_0_start", "level_1_0_win_d0", "level_1_0_win"}));
    EXPECT_EQ(Run("--trace --frames 600 --level 1", script.str()).trace, play.trace) << "a run repeats exactly";
}

TEST_F(WholeGame, ABadScriptLineStopsBeforeAnythingRuns) {
    const RunResult r = Run("--trace --frames 60", "0.5 tap 10 20\n1.0 tapp 10 20\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("line 2"), std::string::npos) << r.errors;
    EXPECT_TRUE(r.trace.empty()) << "nothing ran";
}

TEST_F(WholeGame, ASceneFileThatDoesNotParseStopsWithAClearMessage) {
    const RunResult r = Run("--frames 60", "", AssetsWith("Scenes/Main.json", "{ \"objects\": [ {"));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_LT(r.exitCode, 128) << "an exit, not a crash";
    EXPECT_NE(r.errors.find("Scenes/Main.json cannot be read"), std::string::npos) << r.errors;
}

TEST_F(WholeGame, AMissingOrBrokenScreenTemplateIsLoggedAndTheGameGoesOn) {
    // The loading screen's entry names a template that is not there, the splash's one that does
    // not parse.
    std::string table = Text("Prefabs/GUI/GUIManager.json");
    const fs::path assets = AssetsWith("Prefabs/GUI/Broken.json", "{ \"name\": ");
    auto point = [&table](const std::string& entry, const std::string& path) {
        const size_t at = table.find("\"name\": \"" + entry + "\"");
        ASSERT_NE(at, std::string::npos) << entry;
        const size_t field = table.find("\"guiPrefabObj\": \"", at) + 17;
        table.replace(field, table.find('"', field) - field, path);
    };
    point("GUI_LoadingHandler", "Prefabs/GUI/Nowhere");
    point("GUI_SplashScreenHandler", "Prefabs/GUI/Broken");
    // A link to the real table: replaced by a file, never written through.
    fs::remove(assets / "Prefabs/GUI/GUIManager.json");
    std::ofstream(assets / "Prefabs/GUI/GUIManager.json") << table;

    const RunResult r = Run("--trace --frames 300 --level 1", "", assets);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("Error:screen template \"Prefabs/GUI/Nowhere\" could not be made"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("Error:screen template \"Prefabs/GUI/Broken\" could not be made"), std::string::npos)
        << r.errors;
    EXPECT_TRUE(Find(r, "level 1 sublevel 0 playing").has_value()) << "start-up went on to the level";
}

// What a player sees after a level: the script cuts as the trace shows the ropes, then taps the
// result screen's buttons where the trace shows them.
class ResultFlow : public WholeGame {
  protected:
    struct Line {
        float x1, y1, x2, y2;
    };
    static Line RopeOf(const RunResult& r, const std::string& level, const std::string& rope) {
        Line l{};
        bool found = false;
        for (size_t i = IndexOf(r, level); i < r.trace.size(); ++i) {
            std::istringstream in(r.trace[i]);
            std::string time, word, id;
            in >> time >> word >> id;
            if (word == "rope" && id == rope) {
                in >> l.x1 >> l.y1 >> l.x2 >> l.y2;
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << rope << " after " << level;
        return l;
    }
    // A swipe across the rope at right angles, `along` of the way from its first link (the hook's
    // end, which stays put while the rest swings).
    static std::string SwipeAcross(const Line& l, float at, float along = 0.5f) {
        const float mx = l.x1 + (l.x2 - l.x1) * along, my = l.y1 + (l.y2 - l.y1) * along;
        float dx = l.y2 - l.y1, dy = -(l.x2 - l.x1);
        const float length = std::sqrt(dx * dx + dy * dy);
        dx = dx / length * 150, dy = dy / length * 150;
        std::ostringstream out;
        out << at << " swipe " << mx - dx << " " << my - dy << " " << mx + dx << " " << my + dy << "\n";
        return out.str();
    }
    // A tap in the middle of the button, once the trace has shown it; with last, where it last
    // came to rest.
    static std::optional<std::string> TapOn(const RunResult& r, const std::string& button, float after = 0.3f,
                                            bool last = false) {
        std::vector<std::string> lines = r.trace;
        if (last) std::reverse(lines.begin(), lines.end());
        for (const std::string& line : lines)
            if (line.find(" " + button + " ") != std::string::npos && line.ends_with(" shown")) {
                std::istringstream in(line);
                std::string word, owner, name;
                float time, x, y, w, h;
                in >> time >> word >> owner >> name >> x >> y >> w >> h;
                std::ostringstream out;
                out << time + after << " tap " << x + w / 2 << " " << y + h / 2 << "\n";
                return out.str();
            }
        return std::nullopt;
    }
    static std::string Record(const RunResult& r) {
        std::ifstream in(r.data / "USER_DATA_PREF.lastgood.json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static int Field(const std::string& record, const std::string& name) {
        const size_t at = record.find("\"" + name + "\"");
        if (at == std::string::npos) return -1;
        return std::atoi(record.c_str() + record.find(':', at) + 1);
    }
};

TEST_F(ResultFlow, AWonFirstLevelPaysTwoCoinsOnNextAndTheRecordNamesLevelTwo) {
    const RunResult look = Run("--trace --frames 150 --level 1");
    const std::string swipe = SwipeAcross(RopeOf(look, "level 1 sublevel 0 playing", "rope1"),
                                          TimeOf(look, "level 1 sublevel 0 playing") + 0.5f);
    const RunResult won = Run("--trace --frames 720 --level 1", swipe);
    ASSERT_EQ(won.exitCode, 0) << won.errors;
    ASSERT_TRUE(Find(won, "result won").has_value());
    // The HUD slides in and the rating popup grows once each: every button comes to rest once,
    // on the screen, and is shown once (not once a frame on its way).
    std::map<std::string, int> shown;
    for (const std::string& line : won.trace) {
        std::istringstream in(line);
        std::string time, word, owner, name, state;
        int x, y, w, h;
        if (!(in >> time >> word) || word != "button") continue;
        in >> owner >> name >> x >> y >> w >> h >> state;
        if (state != "shown") continue;
        ++shown[owner + " " + name];
        EXPECT_TRUE(x + w > 0 && x < 1080 && y + h > 0 && y < 1920) << line;
    }
    EXPECT_EQ(shown["HUD PauseButton"], 1);
    EXPECT_EQ(shown["GUI_RatePopupHandler CloseButton"], 1);
    for (const auto& [button, times] : shown) EXPECT_EQ(times, 1) << button;
    const int coins = Field(Record(won), "CurrentCoin");
    EXPECT_EQ(Field(Record(won), "CurrentLevel"), 2) << "the record is advanced before the screen";
    // The first won level offers the rating over the result screen; the player closes it.
    const auto noRating = TapOn(won, "GUI_RatePopupHandler CloseButton", 0.3f, true);
    ASSERT_TRUE(noRating.has_value()) << "the rating popup shows";
    EXPECT_FALSE(TapOn(won, "NextButton").has_value()) << "the rating popup covers the next button";
    const RunResult closed = Run("--trace --frames 900 --level 1", swipe + *noRating);
    const auto next = TapOn(closed, "NextButton");
    ASSERT_TRUE(next.has_value()) << "the next button shows once the rating popup closes";

    const RunResult on = Run("--trace --frames 1000 --level 1", swipe + *noRating + *next);
    ASSERT_EQ(on.exitCode, 0) << on.errors;
    EXPECT_LT(IndexOf(on, "screen GUI_ResultScreenHandler hidden"), IndexOf(on, "level 2 sublevel 0 playing"));
    const std::string record = Record(on);
    EXPECT_EQ(Field(record, "CurrentLevel"), 2);
    EXPECT_EQ(Field(record, "CurrentCoin"), coins + 2);
}

// A tap on the button as TapOn makes it, but not before notBefore; its time in at.
static std::optional<std::string> TapNotBefore(const std::optional<std::string>& tap, float notBefore, float& at) {
    if (!tap) return std::nullopt;
    std::istringstream in(*tap);
    std::string rest;
    in >> at;
    std::getline(in, rest);
    at = std::max(at, notBefore);
    std::ostringstream out;
    out << at << rest << "\n";
    return out.str();
}

TEST_F(ResultFlow, AWinPastLevelSixStartsTheRaceWithItsTutorialAndTheRaceButtonOpensTheRace) {
    // A player on level 7 who has never raced wins the level (two sub-levels, cut in hint order).
    const std::string args = "--trace --frames 1800 --level 7 --clock \"2026-12-23 10:00:00\"";
    const RunResult look = Run(args);
    const float first = TimeOf(look, "level 7 sublevel 0 playing");
    std::string script = SwipeAcross(RopeOf(look, "level 7 sublevel 0 playing", "rope1"), first + 0.8f) +
                         SwipeAcross(RopeOf(look, "level 7 sublevel 0 playing", "rope2"), first + 2.3f);
    RunResult half = Run(args, script);
    // Level 7 opens the jungle: its story chapter waits for the continue button.
    if (const auto onward = TapOn(half, "GUI_StoryScreenHandler ContinueButton")) {
        script += *onward;
        half = Run(args, script);
    }
    const float second = TimeOf(half, "level 7 sublevel 1 playing");
    ASSERT_GT(second, 0) << half.errors;
    for (int rope = 1; rope <= 3; ++rope)
        script += SwipeAcross(RopeOf(half, "level 7 sublevel 1 playing", "rope" + std::to_string(rope)),
                              second + 0.75f + 1.5f * static_cast<float>(rope - 1));
    const RunResult won = Run(args, script);
    ASSERT_EQ(won.exitCode, 0) << won.errors;
    ASSERT_TRUE(Find(won, "result won").has_value());
    EXPECT_LT(IndexOf(won, "screen GUI_EventCatRaceTutorialHandler showed"), won.trace.size());
    EXPECT_EQ(IndexOf(won, "button GUI_ResultScreenHandler RaceButton"), won.trace.size())
        << "the race tutorial covers the race button";
    {
        const std::string record = Record(won);
        EXPECT_NE(record.find("\"isActiveEventCatRace\":true"), std::string::npos) << record;
        EXPECT_NE(record.find("\"SaveStartTimeEvent\":\"2026-12-23 10:00"), std::string::npos) << record;
    }

    // Through the tutorial: its next control, then the copy of the race button it points at.
    float at = 0;
    // Once the result screen is there: step 2 copies its race button.
    const auto next =
        TapNotBefore(TapOn(won, "GUI_EventCatRaceTutorialHandler NextButton"), TimeOf(won, "result won") + 0.5f, at);
    ASSERT_TRUE(next.has_value());
    script += *next;
    const RunResult step2 = Run(args, script);
    const auto copy = TapNotBefore(TapOn(step2, "GUI_EventCatRaceTutorialHandler RaceButtonCopy"), at + 0.5f, at);
    ASSERT_TRUE(copy.has_value()) << "step 2 copies the result screen's race button";
    script += *copy;
    // The rating offer follows the tutorial; the player closes it, then taps the race button.
    const RunResult rating = Run(args, script);
    EXPECT_EQ(IndexOf(won, "screen GUI_RatePopupHandler showed"), won.trace.size()) << "not over the tutorial";
    EXPECT_LT(IndexOf(rating, "screen GUI_RatePopupHandler showed"), rating.trace.size());
    const auto noRating = TapNotBefore(TapOn(rating, "GUI_RatePopupHandler CloseButton", 0.3f, true), at + 0.5f, at);
    ASSERT_TRUE(noRating.has_value());
    script += *noRating;
    const RunResult closed = Run(args, script);
    EXPECT_GT(IndexOf(closed, "button GUI_ResultScreenHandler RaceButton"), IndexOf(closed, "result won"))
        << "the race button shows";
    const auto race = TapNotBefore(TapOn(closed, "GUI_ResultScreenHandler RaceButton"), at + 0.5f, at);
    ASSERT_TRUE(race.has_value());
    script += *race;

    const RunResult opened = Run(args, script);
    ASSERT_EQ(opened.exitCode, 0) << opened.errors;
    EXPECT_LT(IndexOf(opened, "screen GUI_EventCatRaceTutorialHandler hidden"),
              IndexOf(opened, "screen GUI_EventCatRaceHandler showed"));
    EXPECT_LT(IndexOf(opened, "screen GUI_EventCatRaceHandler showed"), opened.trace.size());
    EXPECT_LT(IndexOf(opened, "button GUI_EventCatRaceHandler PlayButton"), opened.trace.size());
}

TEST_F(ResultFlow, ALossShowsRetryAndOnTheSecondSubLevelTheCoinReChallenge) {
    // Level 3: its first sub-level is lost by cutting the straight rope first.
    const RunResult look = Run("--trace --frames 150 --level 3");
    const float start = TimeOf(look, "level 3 sublevel 0 playing");
    const std::string s0 = "level 3 sublevel 0 playing";
    const RunResult first = Run("--trace --frames 900 --level 3",
                                SwipeAcross(RopeOf(look, s0, "rope2"), start + 0.5f) +
                                    SwipeAcross(RopeOf(look, s0, "rope1"), start + 2.1f, 0.1f));
    ASSERT_TRUE(Find(first, "result lost").has_value());
    EXPECT_TRUE(TapOn(first, "RetryButton").has_value());
    EXPECT_FALSE(TapOn(first, "RechallengeCoinButton").has_value()) << "not on the first sub-level";

    // Its first sub-level won by the hint order, the second lost by cutting the middle rope second.
    const std::string win0 = SwipeAcross(RopeOf(look, s0, "rope1"), start + 0.5f) +
                             SwipeAcross(RopeOf(look, s0, "rope2"), start + 1.05f, 0.1f);
    const RunResult mid = Run("--trace --frames 700 --level 3", win0);
    const std::string s1 = "level 3 sublevel 1 playing";
    ASSERT_TRUE(Find(mid, s1).has_value()) << "the first sub-level is won";
    const float start1 = TimeOf(mid, s1);
    const RunResult second = Run("--trace --frames 1300 --level 3",
                                 win0 + SwipeAcross(RopeOf(mid, s1, "rope1"), start1 + 0.5f, 0.1f) +
                                     SwipeAcross(RopeOf(mid, s1, "rope3"), start1 + 1.0f, 0.1f) +
                                     SwipeAcross(RopeOf(mid, s1, "rope2"), start1 + 1.5f, 0.1f));
    ASSERT_TRUE(Find(second, "level 3 sublevel 1 lost").has_value());
    ASSERT_TRUE(Find(second, "result lost").has_value());
    EXPECT_TRUE(TapOn(second, "RechallengeCoinButton").has_value());
    EXPECT_TRUE(TapOn(second, "RetryButton").has_value());
}

}  // namespace
}  // namespace wf
