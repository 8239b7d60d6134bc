/*
 * Resolves one data folder for the process and stores it, so the environment is read at most once,
 * and not at all if a folder was set first.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace wf {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path>& Dir() {
    static std::optional<fs::path> dir;
    return dir;
}
fs::path DefaultDir() {
    if (const char* env = std::getenv("WHISKERFALL_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "whiskerfall";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/whiskerfall";
    return fs::temp_directory_path() / "whiskerfall";
}
}  // namespace

void Paths::SetDataDir(fs::path dir) { Dir() = std::move(dir); }

const fs::path& Paths::DataDir() {
    if (!Dir()) Dir() = DefaultDir();
    std::error_code ec;
    // Runs on each call, so a folder removed mid-run is made again. A failure is only logged; the
    // path is still returned.
    fs::create_directories(*Dir(), ec);
    if (ec) Log::Error(Str("Data folder ", Dir()->string(), " could not be created: ", ec.message()));
    return *Dir();
}

}  // namespace wf
