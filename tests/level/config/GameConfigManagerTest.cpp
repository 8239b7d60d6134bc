/*
 * Runs the start-up download of the level, story and tutorial tables against an HTTP server on
 * this machine, and checks the tables, the saved copies and the order of the log. The fixture
 * points the sheet host and the data folder at its own server and a temporary folder, then marks
 * the story and tutorial tables so that an unwanted change shows. RunInit steps the engine until
 * the IInit coroutine ends. The rule under test is that a download either replaces its table and
 * saves its text or leaves both as they were, and that start-up finishes in either case.
 */
#include <httplib.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "framework/core/FrameworkSettings.h"
#include "level/config/GameConfigManager.h"
#include "support/EngineTest.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// Two rows share level 1, so it gets two sub-levels, and the second is the hard Heart one. The
// line ends are \r\n because the saved copy is later compared byte for byte.
const char* kLevels = "Level,LinkMap,IsHard,IsSpecial,Timer,UnlockBOB,UnlockCAGE,UnlockHINT,Map,ShapeType\r\n"
                      "1,,FALSE,FALSE,60,0,0,0,map1,None\r\n"
                      "1,,TRUE,FALSE,45,0,0,0,map1,Heart\r\n"
                      "2,,FALSE,FALSE,60,0,1,0,map2,None\r\n";
// The second Id here and in the tutorial sheet is a path and not a plain name. Such a row is
// expected to stay in its table with its picture or prefab left empty.
const char* kStory = "Level,SubLevel,Id\n3,0,story3\n4,1,../../etc/passwd\n";
const char* kTutorial = "Level,SubLevel,Id\n1,0,tutorial1\n2,0,/abs\n";

// The designers' spreadsheet, served on this machine: tab 0 levels, 11 story, 22 tutorial.
class SheetServer {
public:
    SheetServer() {
        server_.Get("/spreadsheets/d/sheet-1/export", [this](const httplib::Request& req, httplib::Response& res) {
            std::string gid = req.get_param_value("gid");
            {
                // The handler runs on the server's threads while the test reads the list from its
                // own, so both sides take the lock. The inner block releases it before the answer
                // is built.
                std::lock_guard lock(mutex_);
                // Recorded before any refusal, so a tab that is set to fail still counts as asked
                // for.
                requests_.push_back(gid);
            }
            // A request that does not ask for csv fails like a broken tab, so each successful
            // download also proves the format parameter.
            if (gid == failing_ || req.get_param_value("format") != "csv") {
                res.status = 500;
                return;
            }
            // An answer set by a test wins over the built-in sheets. The encoding is only sent as
            // a header, so the body must already be packed when it is given.
            if (auto it = answers_.find(gid); it != answers_.end()) {
                if (!it->second.encoding.empty()) res.set_header("Content-Encoding", it->second.encoding);
                res.set_content(it->second.body, it->second.type);
                return;
            }
            const char* body = gid == "0" ? kLevels : gid == "11" ? kStory : gid == "22" ? kTutorial : nullptr;
            if (!body) {
                res.status = 404;
                return;
            }
            res.set_content(body, "text/csv");
        });
        // Binding on the test's thread makes the port known before the constructor returns, and
        // taking a free one lets several test processes run side by side.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The wait after this keeps the constructor from returning before the server is running,
        // so neither a first request nor a Stop can come too early.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SheetServer() { Stop(); }
    // Can be called twice, by a test and then by the destructor, because a joined thread is no
    // longer joinable. The join has to come before the members go: the handler uses them through
    // this, and destroying a joinable std::thread ends the program.
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    void Fail(std::string gid) { failing_ = std::move(gid); }
    // Answers the tab with 200 and this body instead of its sheet.
    void Answer(const std::string& gid, std::string body, std::string type, std::string encoding = "") {
        answers_[gid] = {std::move(body), std::move(type), std::move(encoding)};
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string failing_;
    struct Body {
        std::string body, type, encoding;
    };
    std::map<std::string, Body> answers_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

class GameConfigManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folder; clearing it removes what an earlier run may have left.
        dataDir = fs::temp_directory_path() /
                  Str("wf-config-", ::testing::UnitTest::GetInstance()->current_test_info()->name(), "-", ::getpid());
        fs::remove_all(dataDir);
        Paths::SetDataDir(dataDir);
        FrameworkSettings::SetGoogleSheetHost(Str("http://127.0.0.1:", server.port()));
        manager = GameConfigManager::Instance();
        manager->SpreadsheetId = "sheet-1";
        manager->StoryTabId = "11";
        manager->TutorialTabId = "22";
        // Something recognisable in the tables that a failed download must leave alone.
        manager->StoryConfig.ListStoryChapter = {{9, 0, "packaged", ""}};
        manager->TutorialConfig.ListTutorialMapLevel = {{9, 0, "packaged", {}}};
    }
    void TearDown() override {
        // The host is a static setting that outlives the fixture; left as it is, later tests would
        // ask a server that has gone.
        FrameworkSettings::SetGoogleSheetHost(FrameworkSettings::kDefaultGoogleSheetHost);
        EngineTest::TearDown();
        fs::remove_all(dataDir);
    }
    // Runs start-up's IInit to its end (or 10 s of real time); true when it ended.
    bool RunInit() {
        // The limit is in real time because the answers come from real threads: a download that
        // hangs fails the test instead of blocking it. The short sleep gives the server time to
        // answer between frames.
        RoutineId id = manager->StartCoroutine(manager->IInit());
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine->routines().IsRunning(id) && std::chrono::steady_clock::now() < until) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !engine->routines().IsRunning(id);
    }
    std::string Saved(const char* name) {
        // Read in binary so that \r\n survives the comparison. A missing file reads as an empty
        // string.
        std::ifstream in(dataDir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Gives the first log line holding the text, or lines.size() when there is none. A missing
    // line therefore counts as the last one, and IndexOf(a) < IndexOf(b) proves that a was logged
    // but not that b was.
    size_t IndexOf(const std::string& part) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return i;
        return lines.size();
    }

    // Being a member, the server is up before SetUp asks for its port and stops only after
    // TearDown.
    SheetServer server;
    fs::path dataDir;
    GameConfigManager* manager = nullptr;
};

TEST_F(GameConfigManagerTest, ReadsEveryPackagedTable) {
    // A manager of its own, since the fixture has already put marks into the shared one.
    GameConfigManager fresh;
    EXPECT_TRUE(fresh.LoadPackagedTables());
    EXPECT_GT(fresh.LevelConfig.MaxLevel(), 0);
    EXPECT_NE(fresh.RacingAvatarConfig.GetAvartarInforById("vex"), nullptr);
    for (const char* id : {"spider", "bob", "dog"}) EXPECT_NE(fresh.RacingAvatarConfig.GetAvartarInforById(id), nullptr);
    EXPECT_EQ(fresh.RacingAvatarConfig.GetAvartarInforById("cow"), nullptr);
    ASSERT_NE(fresh.RacingSkillConfig.AddSkillInforBySkillId("Bob"), nullptr);
    EXPECT_EQ(fresh.RacingSkillConfig.AddSkillInforBySkillId("Bob")->Skill, Skill::BOB);
    EXPECT_EQ(fresh.PoolOfCat.GetCatByName(SpecificName::Witch)->path, "Prefabs/Pieces/Cat_Witch");
    EXPECT_EQ(fresh.CatShapeConfig.GetCatShapeDefineByType(ShapeType::Heart)->CatShape.path, "Prefabs/CatShapes/Heart");
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameConfigManagerTest, OfflineStartUpSendsNothing) {
    manager->IsUsingOnlineConfig = false;
    manager->LoadMap = true;
    // StartCoroutine runs the routine up to its first wait, and without downloads there is nothing
    // to wait for.
    RoutineId id = manager->StartCoroutine(manager->IInit());
    EXPECT_FALSE(engine->routines().IsRunning(id));  // over before a single frame
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(GameConfigManagerTest, OnlineStartUpReplacesTheThreeTablesInOrder) {
    manager->IsUsingOnlineConfig = true;
    manager->LoadMap = true;
    ASSERT_TRUE(RunInit());
    // The whole list is compared, so a repeated request or another order fails too.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"0", "11", "22"}));

    const LevelConfig& levels = manager->LevelConfig;
    ASSERT_EQ(levels.MaxLevel(), 2);
    ASSERT_EQ(levels.LevelDatasConfigs[0].TotalSublevel(), 2);
    // The name is built from the level and the sub-level counted from 0, giving Level1s1 for the
    // second row; the Map column of that row says map1.
    EXPECT_EQ(levels.LevelDatasConfigs[0].LevelDataConfigs[1].MapName, "Level1s1");
    EXPECT_TRUE(levels.LevelDatasConfigs[0].LevelDataConfigs[1].IsEnd);
    EXPECT_EQ(levels.LevelDatasConfigs[0].LevelDataConfigs[1].ShapeType, ShapeType::Heart);
    EXPECT_EQ(levels.LevelDatasConfigs[1].LevelDataConfigs[0].UnlockCAGE, 1);

    auto& story = manager->StoryConfig.ListStoryChapter;
    // Both rows stay although neither finds a picture: story3 is not packaged, and the other Id is
    // refused and logged.
    ASSERT_EQ(story.size(), 2u);
    EXPECT_EQ(story[0].Id, "story3");
    EXPECT_EQ(story[0].ImgStory, "");  // no such picture is packaged
    EXPECT_EQ(story[1].SubLevel, 1);
    EXPECT_EQ(story[1].ImgStory, "");
    EXPECT_TRUE(Logged("story Id \"../../etc/passwd\" of level 4 sub-level 1 is not a plain picture name"));
    auto& tutorial = manager->TutorialConfig.ListTutorialMapLevel;
    ASSERT_EQ(tutorial.size(), 2u);
    EXPECT_TRUE(tutorial[1].TutorialPrefab.empty());
    EXPECT_TRUE(Logged("tutorial Id \"/abs\""));

    EXPECT_EQ(Saved("LevelDatasAutoTool.txt"), kLevels);
    EXPECT_EQ(Saved("StoryDatas.text"), kStory);
    EXPECT_EQ(Saved("TutorialMapDatas.text"), kTutorial);
    EXPECT_LT(IndexOf("Success LevelDatasAutoTool.txt"), IndexOf("Success StoryDatas.text"));
    EXPECT_LT(IndexOf("Finish Load StoryConfig"), IndexOf("Success TutorialMapDatas.text"));
    EXPECT_LT(IndexOf("Finish Load TutorialConfig"), IndexOf("Finish Load all Config"));
    // Closes the chain of comparisons above, which would also hold if this last line had not been
    // logged.
    EXPECT_LT(IndexOf("Finish Load all Config"), lines.size());
}

TEST_F(GameConfigManagerTest, AFailedTableStaysAsPackagedAndTheOthersStillCome) {
    server.Fail("11");
    manager->IsUsingOnlineConfig = true;
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"0", "11", "22"}));
    EXPECT_EQ(manager->LevelConfig.MaxLevel(), 2);
    ASSERT_EQ(manager->StoryConfig.ListStoryChapter.size(), 1u);
    EXPECT_EQ(manager->StoryConfig.ListStoryChapter[0].Id, "packaged");
    // The sheet's two rows in place of the one marked row show that the tutorial tab was still
    // loaded after the story tab failed.
    EXPECT_EQ(manager->TutorialConfig.ListTutorialMapLevel.size(), 2u);
    EXPECT_FALSE(fs::exists(dataDir / "StoryDatas.text"));
    // Logged for the failed table too, so "Finish" marks the end of a step and not a replaced
    // table.
    EXPECT_TRUE(Logged("Finish Load StoryConfig"));
    EXPECT_TRUE(Logged("Finish Load all Config"));
}

TEST_F(GameConfigManagerTest, WithoutTheServerStartUpGoesOnWithThePackagedTables) {
    // Stopped after SetUp has stored the port, so the requests go to an address where nothing
    // listens any more.
    server.Stop();
    GameConfigManager packaged;
    packaged.LoadPackagedTables();
    manager->IsUsingOnlineConfig = true;
    ASSERT_TRUE(RunInit());
    // The level table carries no mark of its own, so it is compared with a second manager that has
    // only read the packaged files.
    EXPECT_EQ(manager->LevelConfig.MaxLevel(), packaged.LevelConfig.MaxLevel());
    EXPECT_EQ(manager->LevelConfig.LevelDatasConfigs[0].LevelDataConfigs[0].MapName,
              packaged.LevelConfig.LevelDatasConfigs[0].LevelDataConfigs[0].MapName);
    EXPECT_EQ(manager->StoryConfig.ListStoryChapter[0].Id, "packaged");
    EXPECT_EQ(manager->TutorialConfig.ListTutorialMapLevel[0].Id, "packaged");
    EXPECT_TRUE(Logged("Finish Load all Config"));
}

std::string Gzip(const std::string& text) {
    z_stream zs{};
    // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer in place of
    // its own. deflateBound below sizes the buffer so that a single Z_FINISH call packs
    // everything.
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&zs, text.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_out = static_cast<uInt>(packed.size());
    deflate(&zs, Z_FINISH);
    // The buffer was sized for the worst case; without the cut the answer would end in zero bytes.
    packed.resize(zs.total_out);
    deflateEnd(&zs);
    return packed;
}

TEST_F(GameConfigManagerTest, AnAnswerThatIsNoSheetOfTheTableChangesAndSavesNothing) {
    // Each row is valid, so size is the only ground for refusing it. Repeated rows pack very
    // small, which means the cap has to hold for the unpacked bytes and not for those received.
    std::string huge(kLevels);  // rows enough to unpack past the cap, sent as little gzip
    while (huge.size() <= GameConfigManager::kMaxSheetBytes) huge += "2,,FALSE,FALSE,60,0,1,0,map2,None\r\n";
    struct Case {
        std::string what, body, type, encoding, logged;
    };
    // One body is served for all three tabs. The lone header therefore names the columns of each
    // table, so that it passes the column check everywhere and fails only for having no rows.
    for (const auto& [what, body, type, encoding, logged] : std::vector<Case>{
             {"a login page", "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html", "",
              "does not name the columns"},
             {"some other sheet", "Name,Score\nvex,3\n", "text/csv", "", "does not name the columns Level, SubLevel, Id"},
             {"a header alone", "Level,SubLevel,Id,Level,LinkMap,IsHard,IsSpecial,Timer,UnlockBOB,UnlockCAGE,"
                                "UnlockHINT,Map,ShapeType\n",
              "text/csv", "", "no usable row"},
             {"a gzip bomb", Gzip(huge), "application/octet-stream", "gzip", "larger than 4 MB"},
         }) {
        SCOPED_TRACE(what);
        GameConfigManager packaged;
        packaged.LoadPackagedTables();
        // The cases share one manager, so each starts from the packaged tables again. Loading has
        // to come before the two marks, which it would otherwise overwrite.
        manager->LoadPackagedTables();
        manager->StoryConfig.ListStoryChapter = {{9, 0, "packaged", ""}};
        manager->TutorialConfig.ListTutorialMapLevel = {{9, 0, "packaged", {}}};
        for (const char* gid : {"0", "11", "22"}) server.Answer(gid, body, type, encoding);
        manager->IsUsingOnlineConfig = true;
        // Without this a message logged by an earlier case could satisfy Logged for this one.
        lines.clear();
        ASSERT_TRUE(RunInit());
        EXPECT_EQ(manager->LevelConfig.MaxLevel(), packaged.LevelConfig.MaxLevel());
        ASSERT_EQ(manager->StoryConfig.ListStoryChapter.size(), 1u);
        EXPECT_EQ(manager->StoryConfig.ListStoryChapter[0].Id, "packaged");
        ASSERT_EQ(manager->TutorialConfig.ListTutorialMapLevel.size(), 1u);
        EXPECT_EQ(manager->TutorialConfig.ListTutorialMapLevel[0].Id, "packaged");
        for (const char* file : {"LevelDatasAutoTool.txt", "StoryDatas.text", "TutorialMapDatas.text"})
            EXPECT_FALSE(fs::exists(dataDir / file)) << file;
        EXPECT_TRUE(Logged(logged));
        EXPECT_TRUE(Logged("Finish Load all Config"));
    }
    // The same rule for a sheet given as text.
    EXPECT_FALSE(manager->ApplyLevelSheet("Level,Timer\n"));
}

TEST_F(GameConfigManagerTest, SaveFileReplacesTheCopyWholeAndStaysInTheDataFolder) {
    fs::path first = manager->SaveFile("StoryDatas.text", "old");
    ASSERT_FALSE(first.empty());
    // The same path comes back and the longer text replaces the old one; the checks below also
    // want no .tmp file left beside it.
    EXPECT_EQ(manager->SaveFile("StoryDatas.text", "new text"), first);
    EXPECT_EQ(Saved("StoryDatas.text"), "new text");
    EXPECT_FALSE(fs::exists(dataDir / "StoryDatas.text.tmp"));
    // A name that leads out of the data folder gives an empty path and writes nothing.
    EXPECT_TRUE(manager->SaveFile("../outside.txt", "x").empty());
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "outside.txt"));
}

}  // namespace
}  // namespace wf
