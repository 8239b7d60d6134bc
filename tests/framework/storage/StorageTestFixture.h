/*
 * Order matters in this fixture: folder, settings and store are ready before the engine starts,
 * and the engine stops before the store closes and its files are deleted.
 */
#pragma once
// A fresh headless engine per test with the player's data folder in a temporary directory and the
// preference store opened there; the directory goes when the test ends.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/EngineTest.h"
#include "engine/core/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "framework/storage/StorageSettings.h"

namespace wf::test {

class StorageTest : public EngineTest {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter separates
        // tests within one process.
        dir = std::filesystem::temp_directory_path() /
              Str("wf-storage-", ::getpid(), "-", counter++, "-", ::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Paths::SetDataDir(dir);
        StorageSettings::Reload();
        OpenStore();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PreferenceStore::Global().Close();
        std::error_code ec;
        // The error code overload keeps a failed clean-up from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    // Closes before opening, so a test can call it again to read back what was really stored.
    void OpenStore() {
        PreferenceStore::Global().Close();
        ASSERT_TRUE(PreferenceStore::Global().Open(dir / "prefs.db"));
    }
    static std::string ReadFileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFileText(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path dir;
};

}  // namespace wf::test
