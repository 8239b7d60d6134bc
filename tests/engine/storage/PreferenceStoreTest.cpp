/*
 * Checks that preferences survive reopening, that a save takes effect completely or not at all,
 * and that unusable files are told apart by status. Each test works on a prefs.db in a temporary
 * folder of its own, usually writing through one store and judging the result through a freshly
 * opened one. Failures are provoked from outside the store: by a trigger, by killing a saving
 * process, or by overwriting bytes of the file. Values move from a store to the file on Save, or
 * on Close for what is still pending.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/PreferenceStore.h"

namespace wf {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty folder and gathers error-level log lines in errors, so a test can check
// both that a failure was reported and how it was worded.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wf-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so the string must be writable and holds
        // the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
        Log::SetEchoToStderr(false);
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        sink = Log::AddSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }
    // Runs SQL on the file through a connection of its own, as another program would.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        // SQLite allocates the message on failure only; sqlite3_free accepts the null left by a
        // success.
        sqlite3_free(message);
        sqlite3_close(db);
    }

    fs::path dir, file;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(PreferenceStoreTest, TypedValuesReadBackAfterReopening) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("IS_RATED", 1);
        // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit
        // an int literal.
        store.SetInt("negative", -2147483647 - 1);
        // 0.125 is exact in binary, so the exact comparison after reopening is fair.
        store.SetFloat("revenueAdRewarded", 0.125f);
        store.SetString("USER_DATA_PREF", "{\"Coin\":150,\"name\":\"Vex \\u00e9\"}");
        store.SetString("empty", "");
        store.SetString("quote's; DROP TABLE prefs; --", "sql in a key is only text");
        EXPECT_TRUE(store.HasPendingChanges());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("IS_RATED"), 1);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("revenueAdRewarded"), 0.125f);
    EXPECT_EQ(store.GetString("USER_DATA_PREF"), "{\"Coin\":150,\"name\":\"Vex \\u00e9\"}");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value, not a missing key, so the default must not come back.
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("quote's; DROP TABLE prefs; --"), "sql in a key is only text");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceStoreTest, DefaultsHasDeleteAndDeleteAll) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("GameConfig_EnableAds", 1), 1);
    EXPECT_FALSE(store.HasKey("GameConfig_EnableAds"));
    store.SetInt("a", 3);
    store.SetString("b", "text");
    store.SetFloat("c", 1.5f);
    EXPECT_EQ(store.GetFloat("a", 9), 9);  // another type reads as the default
    EXPECT_EQ(store.GetInt("A", 7), 7);    // keys are case-sensitive
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    // Opening again reads from the file, which shows that the deletion was saved and not just
    // remembered by the store.
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));

    store.DeleteAll();
    store.SetInt("after", 1);  // written after the wipe, so it survives it
    // The wipe shows in reads at once, before any save.
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, UnsavedWritesNeverReachTheFileUntilSave) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 5);
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_FALSE(reader.HasKey("coins"));
    ASSERT_TRUE(store.Save());
    // The reader is opened anew to pick up what the save has just written.
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("coins"), 5);
}

// The three writes go in key order: coins, record, zz. The trigger refuses only zz, so the first
// two have already been written inside the save when it fails. Reading the old values afterwards
// proves that they were taken back.
TEST_F(PreferenceStoreTest, AFailingSaveLeavesEveryPreviousValue) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 5);
        store.SetString("record", "old");
        ASSERT_TRUE(store.Save());
    }
    // Another program makes one of the writes fail half way through the save.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' BEGIN SELECT RAISE(ABORT, "
        "'refused'); END;");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 900);
    store.SetString("record", "new");
    store.SetInt("zz", 1);  // keys are written in order, so this one comes last
    EXPECT_FALSE(store.Save());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(file.string()), std::string::npos);
    EXPECT_TRUE(store.HasPendingChanges());

    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("coins"), 5);
    EXPECT_EQ(reader.GetString("record"), "old");

    Sql("DROP TRIGGER refuse;");
    // Nothing is set again here; the same store saves what it still held from the failed attempt.
    EXPECT_TRUE(store.Save());  // the writes were kept for the next save
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("coins"), 900);
}

// A child process starts a big save and the parent kills it part way, then opens the file to see
// which values are there. The old values must stand together, without a single bulk key.
TEST_F(PreferenceStoreTest, KilledInTheMiddleOfALargeSaveLeavesThePreviousValues) {
    constexpr int kKeys = 100000;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 5);
        store.SetString("record", "old");
        ASSERT_TRUE(store.Save());
    }
    // The child reports through this pipe: S just before the save, D once it has returned.
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit only. Returning from the test body would run the fixture's
    // TearDown in the child as well and delete the folder under the parent.
    if (child == 0) {
        close(pipeFd[0]);
        PreferenceStore store;
        if (!store.Open(file)) _exit(2);
        store.SetInt("coins", 900);
        store.SetString("record", "new");
        const std::string filler(200, 'x');
        // 100000 values of 200 characters make about 20 MB, enough to keep the save busy while the
        // parent watches the log grow.
        for (int i = 0; i < kKeys; ++i) store.SetString("bulk" + std::to_string(i), filler);
        char mark = 'S';
        if (write(pipeFd[1], &mark, 1) != 1) _exit(3);
        store.Save();
        mark = 'D';
        if (write(pipeFd[1], &mark, 1) != 1) _exit(3);
        // Waiting here means the child ends by the signal even when its save was quick, so the
        // WIFSIGNALED check holds either way.
        pause();
        _exit(0);
    }
    // The parent must drop its own writing end; otherwise the read after the kill would wait
    // forever instead of meeting the end of the pipe.
    close(pipeFd[1]);
    char mark = 0;
    ASSERT_EQ(read(pipeFd[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'S');
    // Kill once the save has written part of its transaction to the log.
    const fs::path wal = dir / "prefs.db-wal";
    std::error_code ec;
    // Polls about every millisecond, up to 2000 times, until the log passes 1 MiB. The error_code
    // forms keep a log that does not exist yet from throwing.
    for (int i = 0; i < 2000 && !(fs::exists(wal, ec) && fs::file_size(wal, ec) > (1u << 20)); ++i)
        usleep(1000);
    const auto walBytes = fs::exists(wal, ec) ? fs::file_size(wal, ec) : 0;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // The child is gone by now, so this cannot block: it yields the D if the save had returned, or
    // 0 bytes at the end of the pipe.
    const bool finished = read(pipeFd[0], &mark, 1) == 1;
    close(pipeFd[0]);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file)) << store.lastError();
    if (finished) {
        // The save beat the kill: then all of it must be there.
        EXPECT_EQ(store.GetInt("coins"), 900);
        // The last bulk key set, bulk99999, stands for the whole batch.
        EXPECT_TRUE(store.HasKey("bulk" + std::to_string(kKeys - 1)));
    } else {
        EXPECT_EQ(store.GetInt("coins"), 5);
        EXPECT_EQ(store.GetString("record"), "old");
        EXPECT_FALSE(store.HasKey("bulk0"));
        EXPECT_GT(walBytes, 1u << 20);  // the kill did land inside the save
    }
    EXPECT_FALSE(finished) << "the save finished before the kill; make it larger";
}

TEST_F(PreferenceStoreTest, AFileThatIsNotADatabaseIsReported) {
    {
        std::ofstream out(file, std::ios::binary);
        // About 7800 bytes, well past SQLite's 100-byte header, so the file is judged by its
        // content and not by being too short.
        for (int i = 0; i < 200; ++i) out << "this is not a preferences file at all. ";
    }
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.openStatus(), PreferenceOpenStatus::NotADatabase);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos);
    EXPECT_NE(errors[0].find("not a preferences database"), std::string::npos);
    store.SetInt("coins", 1);
    // A store that failed to open accepts a set without harm, but its save must report failure.
    EXPECT_FALSE(store.Save());

    // What the record service does: move it aside and start again.
    fs::rename(file, dir / "prefs.db.bad");
    // With the old file renamed the path is free, so the same store object can start a new
    // database there.
    EXPECT_TRUE(store.Open(file));
    EXPECT_EQ(store.openStatus(), PreferenceOpenStatus::Ok);
}

TEST_F(PreferenceStoreTest, ADamagedDatabaseIsReported) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        const std::string filler(500, 'y');
        // Around 100 KB of values, so the database spreads over many pages and the overwritten
        // part lies well inside it.
        for (int i = 0; i < 200; ++i) store.SetString("k" + std::to_string(i), filler);
        ASSERT_TRUE(store.Save());
    }
    // Scribble over the pages after the header page.
    {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        // The first 4096 bytes stay untouched, so the file still looks like a database. That is
        // what separates Damaged from NotADatabase in the previous test.
        io.seekp(4096 + 100);
        for (int i = 0; i < 8192; ++i) io.put(static_cast<char>(i * 37));
    }
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(store.openStatus(), PreferenceOpenStatus::Damaged);
    EXPECT_FALSE(store.lastError().empty());
}

TEST_F(PreferenceStoreTest, TheGlobalStoreOpensTheDataFolderFileOnFirstUse) {
    // This has to come before the first use of the global store, because that use opens the file
    // in whatever data folder is set.
    Paths::SetDataDir(dir);
    PreferenceStore& store = PreferenceStore::Global();
    store.SetInt("DAY_USER_PLAYED", 3);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(store.file(), dir / "prefs.db");
    store.Close();  // saves what is pending
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(dir / "prefs.db"));
    EXPECT_EQ(reader.GetInt("DAY_USER_PLAYED"), 3);
}

}  // namespace
}  // namespace wf
