/*
 * Exercises the player record from first launch to damaged storage. The service loads the record
 * through Init, a coroutine that needs a frame of the engine, keeps it in memory, and writes it to
 * the preference store together with a last good copy in a file. A new engine on the same folder
 * stands for a new run of the game, and a forked child for a separate process. The tests damage,
 * remove or overtake one of the two stored forms and check which one wins, what is kept aside and
 * what is logged. The later tests cover coins, boosters, levels, unlock switches and day counters.
 */
#include "player/UserDataService.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../framework/storage/StorageTestFixture.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "player/PlayerPrefKeys.h"

namespace wf {
namespace {

// Adds a loaded service and views of its two stored forms to the storage fixture. A reference from
// Service() belongs to the engine of that moment, so a test that replaces the engine has to ask
// again.
class UserDataServiceTest : public test::StorageTest {
protected:
    // The service of this engine, with its record loaded.
    UserDataService& Service() {
        // Init runs only on the first call for an engine; later calls return the same loaded
        // service. One frame is enough for Init to finish, which the expectation below confirms.
        UserDataService* svc = UserDataService::Instance();
        if (!svc->IsInited) {
            svc->StartCoroutine(svc->Init());
            engine->RunFrames(1);
        }
        EXPECT_TRUE(svc->IsInited);
        return *svc;
    }
    // The fallback text is not valid JSON, so a test that parses a missing record fails loudly
    // instead of reading default values.
    static std::string Stored() { return PlayerPrefsHelper::GetString(UserDataService::USER_DATA_PREF, "<none>"); }
    std::filesystem::path LastGood() const { return StorageDataBase::LastGoodPath(UserDataService::USER_DATA_PREF); }

    // Runs body in a child process with its own engine on the same data folder, as a second run
    // of the game would; the child's exit code is returned.
    int InChildProcess(const std::function<int(UserDataService&)>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child inherits the parent's open store through fork. It closes that and opens
            // its own on the same file before an engine uses it.
            PreferenceStore::Global().Close();
            PreferenceStore::Global().Open(dir / "prefs.db");
            int code = 1;
            {
                // The inner block ends the child's engine while the store is still open; the store
                // is closed after it.
                Engine child;
                UserDataService* svc = UserDataService::Instance();
                svc->StartCoroutine(svc->Init());
                child.RunFrames(1);
                // Code 2 means that Init did not finish; other values come from body.
                code = svc->IsInited ? body(*svc) : 2;
            }
            // The child then leaves through _exit, so the test runner's exit handlers and copied
            // output buffers do not run a second time.
            PreferenceStore::Global().Close();
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, which no exit code can equal, as those lie between 0
        // and 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(UserDataServiceTest, FirstRunIsANewPlayerAndTheNextRunLoadsTheRecord) {
    // A failed gtest check inside the child would not reach this process, so the lambda reports
    // through its return value. A new player starts with 50 coins, and 25 more make the 75
    // expected below.
    ASSERT_EQ(InChildProcess([](UserDataService& s) {
                  if (!s.IsNewUser() || s.CurrentCoin() != 50) return 3;
                  s.PlusCoin(25);
                  s.AddSkill(Skill::BOB, 2);
                  s.SetSaveStartTimeEvent("2026-12-23 10:30:00");
                  s.Save(true);
                  return 0;
              }),
              0);
    OpenStore();  // what the child committed
    auto& svc = Service();
    EXPECT_FALSE(svc.IsNewUser());
    EXPECT_EQ(svc.CurrentCoin(), 75);
    EXPECT_EQ(svc.CountSkillValid(Skill::BOB), 2);
    // The parsed time is not part of the stored record. After loading it is MinValue until
    // RefreshEventStartTime reads it from the saved text.
    EXPECT_FALSE(nlohmann::json::parse(Stored()).contains("eventStartTime"));
    // The race's start comes back from its text.
    EXPECT_EQ(svc.eventStartTime(), DateTimeText::MinValue());
    svc.RefreshEventStartTime();
    EXPECT_EQ(svc.eventStartTime(), DateTimeText::Parse("2026-12-23 10:30:00"));
    EXPECT_TRUE(Logged("-----> Init! {\"CurrentLevel\":1"));
}

TEST_F(UserDataServiceTest, DirtyRecordReachesStorageWithinFiveSecondsOrAtOnceOnPause) {
    auto& svc = Service();
    // Puts a record with 50 coins in storage, so the check before the interval ends has a value to
    // compare with.
    svc.Save(true);
    svc.PlusCoin(10);
    svc.SetDirty();
    // 4.0 seconds and then 1.1 more bracket the five-second interval: the old value must still be
    // stored at 4.0 and the new one at 5.1.
    RunSeconds(4.0f);
    EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 50);
    RunSeconds(1.1f);
    EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 60);

    // Undirtied changes wait for a forced save; pausing the application (focus lost, minimised,
    // closing) is one.
    svc.PlusCoin(5);
    RunSeconds(6.0f);
    EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 60);
    engine->BroadcastApplicationPause(true);
    EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 65);
    // This coin is not marked dirty either; quitting must write it all the same.
    svc.PlusCoin(1);
    engine->BroadcastApplicationQuit();
    EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 66);
    // And the store's file has it, not just its pending writes.
    OpenStore();
    EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 66);
}

// The return value says whether a write took place, and the log line and the files must agree with
// it.
TEST_F(UserDataServiceTest, SaveWithoutForceOnACleanRecordWritesNothing) {
    auto& svc = Service();
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(UserDataService::USER_DATA_PREF));
    // Drops the lines logged while loading, so that the search for the save message sees only what
    // Save adds.
    lines.clear();
    EXPECT_FALSE(svc.Save(false));
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(UserDataService::USER_DATA_PREF));
    EXPECT_FALSE(Logged("-----> save!"));
    EXPECT_TRUE(svc.Save(true));
    EXPECT_TRUE(Logged("-----> save! {"));
    EXPECT_TRUE(std::filesystem::exists(LastGood()));
}

// The three texts fail in different ways: JSON that breaks off, bytes that are no JSON, and valid
// JSON that is not an object. The outcome then depends on whether a last good copy is there.
TEST_F(UserDataServiceTest, UnreadableRecordIsKeptAsideAndTheLastGoodCopyLoaded) {
    UserData good;
    good.CurrentLevel = 9;
    good.CurrentCoin = 420;
    ASSERT_TRUE(good.SaveLastGood(UserDataService::USER_DATA_PREF));
    struct Case {
        std::string stored;
        bool lastGood;
        int expectedLevel;
    };
    for (const auto& [stored, lastGood, expectedLevel] : std::vector<Case>{
             {R"({"CurrentLevel":12,"CurrentCoi)", true, 9},  // cut short
             {"\x01\x02 garbage", true, 9},
             {"[]", false, 1},  // nothing to fall back on: a fresh record
         }) {
        if (!lastGood) std::filesystem::remove(LastGood());
        PlayerPrefsHelper::SetString(UserDataService::USER_DATA_PREF, stored);
        PlayerPrefsHelper::Save();
        engine = std::make_unique<Engine>();  // a new run of the game
        // Cleared before the service loads, so errors[0] comes from this round's load.
        errors.clear();
        auto& svc = Service();
        EXPECT_EQ(svc.CurrentLevel(), expectedLevel) << stored;
        // Even the round that ends with a fresh record is no new player, because something had
        // been stored under the key.
        EXPECT_FALSE(svc.IsNewUser()) << stored;
        // The text is kept unchanged under its own key, control bytes included.
        EXPECT_EQ(PlayerPrefsHelper::GetString("USER_DATA_PREF_UNREADABLE"), stored);
        ASSERT_FALSE(errors.empty()) << stored;
        EXPECT_NE(errors[0].find("USER_DATA_PREF"), std::string::npos) << errors[0];
        // The restored record is back in the database, not only in the copy.
        if (lastGood) {
            EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentCoin"], 420) << stored;
        }
    }
}

TEST_F(UserDataServiceTest, MissingRecordIsRestoredFromTheLastGoodCopy) {
    // A database with no record beside a copy at level 6: a file cut to nothing, or a run killed
    // between moving a damaged file aside and restoring the record.
    for (const std::string loss : {"empty table", "file truncated to nothing"}) {
        // Written anew in each round, so both kinds of loss start from the same copy at level 6.
        UserData good;
        good.CurrentLevel = 6;
        good.CurrentCoin = 300;
        ASSERT_TRUE(good.SaveLastGood(UserDataService::USER_DATA_PREF));
        // The engine goes first, so no service is running while its store is emptied or its file
        // is cut.
        engine.reset();
        if (loss == "empty table") {
            PreferenceStore::Global().DeleteAll();
            PreferenceStore::Global().Save();
        } else {
            // The store is closed before its file is cut to zero bytes and opened again
            // afterwards, as a later run would find it.
            PreferenceStore::Global().Close();
            std::filesystem::resize_file(dir / "prefs.db", 0);
            OpenStore();
        }
        engine = std::make_unique<Engine>();
        auto& svc = Service();
        EXPECT_EQ(svc.CurrentLevel(), 6) << loss;
        EXPECT_EQ(svc.CurrentCoin(), 300) << loss;
        EXPECT_FALSE(svc.IsNewUser()) << loss;
        EXPECT_TRUE(Logged("is missing; restored from its last good copy")) << loss;
        // A save after the restore must carry level 6 into the copy again; if the service had
        // begun with a fresh record, the only remaining progress would be overwritten here.
        svc.Save(true);
        auto copy = StorageDataBase::ReadLastGood(UserDataService::USER_DATA_PREF);
        ASSERT_TRUE(copy);
        EXPECT_EQ(nlohmann::json::parse(*copy)["CurrentLevel"], 6) << loss;
    }
}

TEST_F(UserDataServiceTest, ACopyWithMoreProgressIsKeptAsideBeforeASaveReplacesIt) {
    UserData ahead;
    ahead.CurrentLevel = 6;
    ASSERT_TRUE(ahead.SaveLastGood(UserDataService::USER_DATA_PREF));
    // Read before the service starts, to compare with the kept file byte for byte.
    const std::string aheadText = ReadFileText(LastGood());
    UserData behind;
    behind.CurrentLevel = 2;
    // SaveData puts level 2 in the store and leaves the copy at level 6, which creates the
    // conflict. The service follows the store.
    ASSERT_TRUE(behind.SaveData(UserDataService::USER_DATA_PREF));
    auto& svc = Service();
    ASSERT_EQ(svc.CurrentLevel(), 2);
    svc.Save(true);
    EXPECT_EQ(nlohmann::json::parse(ReadFileText(LastGood()))["CurrentLevel"], 2);
    std::vector<std::filesystem::path> kept;
    // Only the beginning of the name is fixed, so the kept file is searched for by prefix.
    for (const auto& f : std::filesystem::directory_iterator(dir))
        if (f.path().filename().string().starts_with("USER_DATA_PREF.lastgood.json.kept-")) kept.push_back(f.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileText(kept[0]), aheadText);
    EXPECT_TRUE(Logged("kept as " + kept[0].string()));
    // A copy that is not ahead is simply replaced.
    svc.SetCurrentLevel(3);
    svc.Save(true);
    int keptNow = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir))
        keptNow += f.path().filename().string().starts_with("USER_DATA_PREF.lastgood.json.kept-");
    EXPECT_EQ(keptNow, 1);
    // A wipe takes the kept copies with it.
    PlayerPrefsHelper::DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(kept[0]));
}

TEST_F(UserDataServiceTest, ARecordStoredAsANumberIsKeptAsideAndSaidSo) {
    for (const std::string kind : {"int", "float"}) {
        engine.reset();
        if (kind == "int")
            PlayerPrefsHelper::SetInt(UserDataService::USER_DATA_PREF, 42);
        else
            PlayerPrefsHelper::SetFloat(UserDataService::USER_DATA_PREF, 2.5f);
        PlayerPrefsHelper::Save();
        engine = std::make_unique<Engine>();
        errors.clear();
        auto& svc = Service();
        // In the second round a last good copy exists from the first round's save. It is at level
        // 1 as well, so the expected level is the same for both kinds.
        EXPECT_EQ(svc.CurrentLevel(), 1) << kind;
        // The number is kept as text: 42 becomes "42" and 2.5 becomes "2.5".
        EXPECT_EQ(PlayerPrefsHelper::GetString("USER_DATA_PREF_UNREADABLE"), kind == "int" ? "42" : "2.5");
        ASSERT_FALSE(errors.empty()) << kind;
        EXPECT_NE(errors[0].find(kind == "int" ? "stored as the number 42, not as text" : "the number 2.5"),
                  std::string::npos)
            << errors[0];
        // The record is text again from the next save on.
        svc.Save(true);
        EXPECT_EQ(nlohmann::json::parse(Stored())["CurrentLevel"], 1);
    }
}

TEST_F(UserDataServiceTest, ASettingsFileThatCannotBeUsedIsReportedAtStartUp) {
    struct Case {
        std::string text;
        std::string said;
    };
    for (const auto& [text, said] : std::vector<Case>{
             {"{\"IS_ENCYPT_GAME\": fals", "does not parse as JSON"},
             {"[1, 2]", "is not a JSON object"},
             {"{\"IS_ENCYPT_GAME\": \"no\"}", "IS_ENCYPT_GAME is not true or false"},
         }) {
        WriteFileText(dir / "settings.json", text);
        // Settings are held in memory once read, so each change to the file or to the variable
        // needs a Reload before the next engine starts.
        StorageSettings::Reload();
        engine = std::make_unique<Engine>();
        errors.clear();
        // Called for its effect: loading the service is what reports the settings problem, so
        // errors is cleared just before.
        Service();
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_NE(errors[0].find((dir / "settings.json").string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(said), std::string::npos) << errors[0];
    }
    // With the ordinary file gone, the path in the environment variable is the only thing left to
    // complain about.
    std::filesystem::remove(dir / "settings.json");
    ::setenv("WHISKERFALL_SETTINGS_FILE", (dir / "missing.json").c_str(), 1);
    StorageSettings::Reload();
    engine = std::make_unique<Engine>();
    errors.clear();
    Service();
    ::unsetenv("WHISKERFALL_SETTINGS_FILE");
    // Reads the settings again without the variable, so that later tests in this process do not
    // keep the missing path.
    StorageSettings::Reload();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("missing.json named by WHISKERFALL_SETTINGS_FILE does not exist"), std::string::npos)
        << errors[0];
}

TEST_F(UserDataServiceTest, WipedPreferencesStartANewPlayer) {
    // Not used after the engine is replaced below; the second run asks for its own service.
    auto& first = Service();
    first.PlusCoin(100);
    first.Save(true);
    // The developer tool's wipe takes the last good copies with it: nothing brings progress back.
    PlayerPrefsHelper::DeleteAll();
    PlayerPrefsHelper::Save();
    engine = std::make_unique<Engine>();
    auto& second = Service();
    EXPECT_TRUE(second.IsNewUser());
    EXPECT_EQ(second.CurrentCoin(), 50);
    second.Save(true);
    // The new copy holds the starting 50 coins, not the 150 from before the wipe.
    EXPECT_EQ(nlohmann::json::parse(ReadFileText(LastGood()))["CurrentCoin"], 50);
}

TEST_F(UserDataServiceTest, DamagedDatabaseFileIsMovedAsideAndTheLastGoodRecordLoaded) {
    {
        // 50 starting coins and 100 more are saved by force, so the store and the last good copy
        // both stand at 150.
        auto& svc = Service();
        svc.PlusCoin(100);
        svc.Save(true);
        svc.PlusCoin(1);  // after the forced save: this one may be lost
        // PlusCoin does not mark the record dirty, so this save writes nothing and the value to
        // recover stays at exactly 150.
        svc.Save(false);
    }
    engine.reset();
    PreferenceStore::Global().Close();
    const auto db = dir / "prefs.db";
    // The second round damages the database that the first round's recovery left behind, so
    // recovery has to work twice in a row.
    for (const std::string damage : {"truncate", "garbage"}) {
        if (damage == "truncate") {
            std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
        } else {
            WriteFileText(db, std::string(8192, '\x5a'));
        }
        PreferenceStore::Global().Open(db);
        engine = std::make_unique<Engine>();
        auto& svc = Service();
        EXPECT_EQ(svc.CurrentCoin(), 150) << damage;
        EXPECT_FALSE(svc.IsNewUser()) << damage;
        bool keptAside = false;
        // Journal, write-ahead, shared-memory and .tmp files are ordinary companions of the
        // database. They are left out so that only a file really moved aside counts.
        for (const auto& f : std::filesystem::directory_iterator(dir))
            keptAside |= f.path().filename().string().starts_with("prefs.db") && f.path() != db &&
                         f.path().extension() != ".tmp" && !f.path().string().ends_with("-journal") &&
                         !f.path().string().ends_with("-wal") && !f.path().string().ends_with("-shm");
        EXPECT_TRUE(keptAside) << damage;
        EXPECT_TRUE(Logged("moved aside")) << damage;
        engine.reset();
        PreferenceStore::Global().Close();
    }
    // Leaves the store open again for the end of the fixture, as it was at the start of the test.
    OpenStore();
}

TEST_F(UserDataServiceTest, ProcessKilledDuringSavesLeavesAReadableRecord) {
    int pipeFd[2];
    // The pipe lets the child tell the parent that its first save is complete, so the kill cannot
    // come before there is a record to find.
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        PreferenceStore::Global().Close();
        PreferenceStore::Global().Open(dir / "prefs.db");
        Engine child;
        UserDataService* svc = UserDataService::Instance();
        svc->StartCoroutine(svc->Init());
        child.RunFrames(1);
        // Saves without end until the parent kills the process. The name's length runs from 0 to
        // 499, so the record changes size from save to save and a cut-off write would be
        // noticeable.
        for (int i = 0;; ++i) {
            svc->PlusCoin(1);
            svc->SetUserName(std::string(static_cast<size_t>(i % 500), 'x'));
            svc->Save(true);
            if (i == 0) (void)!::write(pipeFd[1], "s", 1);
        }
    }
    ::close(pipeFd[1]);
    // The parent has closed its own writing end, so if the child dies early, read returns 0 and
    // the assertion fails instead of waiting for ever.
    char c = 0;
    ASSERT_EQ(::read(pipeFd[0], &c, 1), 1);
    ::usleep(150 * 1000);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(pipeFd[0]);

    // The kill came after a fixed pause, at no particular point of a save. Whatever reached the
    // disk must now parse, both in the store and in the copy.
    OpenStore();
    auto parsed = StorageDataBase::Parse<UserData>(Stored());
    ASSERT_TRUE(parsed.record) << parsed.error;
    // At least the first save, with 51 coins, was finished before the kill.
    EXPECT_GT(parsed.record->CurrentCoin, 50);
    auto copy = StorageDataBase::ReadLastGood(UserDataService::USER_DATA_PREF);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(StorageDataBase::Parse<UserData>(*copy).record);
    auto& svc = Service();
    EXPECT_TRUE(errors.empty()) << errors[0];
    // The service must take the stored record as it is, without falling back to the copy.
    EXPECT_EQ(svc.CurrentCoin(), parsed.record->CurrentCoin);
}

TEST_F(UserDataServiceTest, CoinsNeverGoBelowZero) {
    auto& svc = Service();
    struct Case {
        int start, plus, minus, coins, lastAdd;
    };
    // 50 - 80 stops at 0, yet the last change still reads -80, the amount asked for. 2147483600 +
    // 100 would pass the largest 32-bit int and stops at 2147483647 instead of wrapping to a
    // negative number.
    for (const auto& [start, plus, minus, coins, lastAdd] : std::vector<Case>{
             {50, 0, 80, 0, -80},
             {50, 25, 0, 75, 25},
             {50, 0, 50, 0, -50},
             {2147483600, 100, 0, 2147483647, 100},
         }) {
        svc.UserData()->CurrentCoin = start;
        // A zero skips the call, so each row makes exactly one change and LastCoinAdd can only
        // come from that one.
        if (plus) svc.PlusCoin(plus);
        if (minus) svc.MinusCoin(minus);
        EXPECT_EQ(svc.CurrentCoin(), coins);
        EXPECT_EQ(svc.UserData()->LastCoinAdd, lastAdd);
    }
    EXPECT_TRUE(Logged("Plus coin 75"));
}

TEST_F(UserDataServiceTest, BoostersAreOneEntryEach) {
    auto& svc = Service();
    // Three units are three equal entries in ListSkill and removing one takes out a single entry,
    // which leaves two. Removing a booster the player does not own changes nothing, and adding
    // zero adds no entry.
    svc.AddSkill(Skill::HINT, 3);
    svc.ReMoveSkill(Skill::HINT);
    EXPECT_EQ(svc.CountSkillValid(Skill::HINT), 2);
    svc.ReMoveSkill(Skill::CAGE);
    EXPECT_EQ(svc.UserData()->ListSkill, (std::vector<Skill>{Skill::HINT, Skill::HINT}));
    svc.AddSkill(Skill::BOB, 0);
    EXPECT_EQ(svc.CountSkillValid(Skill::BOB), 0);
}

TEST_F(UserDataServiceTest, NextLevelAdvancesProgressOrWalksAReplayForward) {
    auto& svc = Service();
    struct Case {
        int level, fake, max;
        int expectLevel, expectFake;
    };
    // A fake level of 0 means no replay, so 5 becomes 6. With a replay at 2, only the replay
    // moves, to 3. At 5 and 7 the replay is not behind progress, so progress moves to 6; the 7
    // comes back to 6 and the 5 stays. Level 101 with 100 levels does not move.
    for (const auto& [level, fake, max, expectLevel, expectFake] : std::vector<Case>{
             {5, 0, 100, 6, 0},
             {5, 2, 100, 5, 3},
             {5, 7, 100, 6, 6},  // a pick ahead of progress is pulled back to it
             {5, 5, 100, 6, 5},  // a caught-up replay stays one behind
             {101, 0, 100, 101, 0},  // beyond the catalogue
         }) {
        svc.SetCurrentLevel(level);
        svc.SetCurrentLevelFake(fake);
        // Set to a value other than 0 so that the reset by SetNextLevel can be seen.
        svc.SetSubLevel(3);
        svc.SetNextLevel(max);
        EXPECT_EQ(svc.CurrentLevel(), expectLevel) << level << "/" << fake;
        EXPECT_EQ(svc.CurrentLevelFake(), expectFake) << level << "/" << fake;
        EXPECT_EQ(svc.SubLevel(), 0);
    }
    // Without an argument the limit comes from this source. Level 4 is already past 3, so it
    // stays.
    svc.SetMaxLevelSource([] { return 3; });
    svc.SetCurrentLevel(4);
    svc.SetNextLevel();
    EXPECT_EQ(svc.CurrentLevel(), 4);
}

TEST_F(UserDataServiceTest, UnlockSwitchesAreReadOnceAndWrittenAtOnce) {
    // Stored before the service exists, so that its first read finds them.
    PlayerPrefsHelper::SetInt(PlayerPrefKeys::SkillHINT_UNLOCKED, 1);
    PlayerPrefsHelper::SetInt(PlayerPrefKeys::SkillBOB_UNLOCKED, 2);  // only 1 means unlocked
    auto& svc = Service();
    EXPECT_TRUE(svc.IsSkill_HINT_Unlocked());
    EXPECT_FALSE(svc.IsSkill_BOB_Unlocked());
    EXPECT_FALSE(svc.IsSkill_CAGE_Unlocked());
    PlayerPrefsHelper::SetInt(PlayerPrefKeys::SkillCAGE_UNLOCKED, 1);
    EXPECT_FALSE(svc.IsSkill_CAGE_Unlocked());  // cached
    // No Save call follows: the setter itself has to flush, since reopening the store drops
    // pending writes.
    svc.SetIsFirstShowEventCatRace(true);
    OpenStore();  // only what was flushed survives
    EXPECT_EQ(PlayerPrefsHelper::GetInt("IsEventCatRaceEasy"), 1);
    EXPECT_TRUE(svc.IsFirstShowEventCatRace());
}

TEST_F(UserDataServiceTest, DayCountersStartOnFirstReadAndCountFromTheStoredDate) {
    auto& svc = Service();
    // 0.01 of a day is about 14 minutes. The first read must give nearly zero although the stored
    // date stands for midnight, so it does not count the hours already gone today.
    EXPECT_LT(svc.DayUserPlayed(), 0.01);
    const std::string today = DateTimeText::ShortDateUtc(DateTimeText::NowUtc());
    EXPECT_EQ(PlayerPrefsHelper::GetString(UserDataService::DAY_USER_PLAYED), today);

    const DateTime threeDaysAgo = DateTimeText::NowUtc() - std::chrono::days{3};
    // Only the date is stored, so counting starts at midnight UTC. At 18:00 the result is 3.75,
    // hence the range from 3 to under 4; the log shows 3.
    PlayerPrefsHelper::SetString(UserDataService::DAY_USER_RATING, DateTimeText::ShortDateUtc(threeDaysAgo));
    const double days = svc.DayShowRating();
    EXPECT_GE(days, 3.0);
    EXPECT_LT(days, 4.0);
    EXPECT_TRUE(Logged("====> DayUserRating:: 3"));
    svc.ResetDayShowRating();
    EXPECT_LT(svc.DayShowRating(), 0.01);
    // The reset shows in the counter but leaves the stored date three days back.
    EXPECT_EQ(PlayerPrefsHelper::GetString(UserDataService::DAY_USER_RATING), DateTimeText::ShortDateUtc(threeDaysAgo));
    // With this flag set the counter gives exactly 0, whatever date is stored.
    svc.isShowRating = true;
    EXPECT_EQ(svc.DayShowRating(), 0);
}

}  // namespace
}  // namespace wf
