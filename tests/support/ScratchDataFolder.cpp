// Every test program keeps the player's stored data (preferences, record, event log) in a folder
// of its own under the temporary folder, removed when the program ends, unless the run names one.
// A test that forgets to choose a folder then never reads or writes the data of the person
// running the tests, and test programs run side by side never share a database.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ScratchDataFolder {
  public:
    ScratchDataFolder() {
        if (const char* set = std::getenv("WHISKERFALL_DATA_DIR"); set && *set) return;
        std::error_code ec;
        dir_ = std::filesystem::temp_directory_path(ec) / ("whiskerfall-test-data-" + std::to_string(getpid()));
        if (ec) return;
        setenv("WHISKERFALL_DATA_DIR", dir_.c_str(), 1);
    }
    ~ScratchDataFolder() {
        if (dir_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::filesystem::path dir_;
};

const ScratchDataFolder scratchDataFolder;

}  // namespace
