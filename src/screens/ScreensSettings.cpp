/*
 * Holds two text settings in one lazily filled record. Getters and setters all go through Loaded,
 * which fills the record on first use from the file and then lets the environment overwrite it.
 */
#include "screens/ScreensSettings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"

namespace wf {
namespace {

struct Values {
    bool loaded = false;
    std::string reviewUrl;
    std::string accessCode;
};

Values& State() {
    static Values values;
    return values;
}

// A missing name and a value that is not text, such as a number, both give an empty string instead
// of an exception.
std::string FromFile(const nlohmann::json& file, const char* name) {
    auto it = file.find(name);
    return it != file.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Values& Loaded() {
    Values& v = State();
    if (v.loaded) return v;
    // Set before reading, so an absent or unreadable file is not tried again on each call; only
    // Reload clears it.
    v.loaded = true;
    std::filesystem::path path;
    // An empty variable counts as unset here, and the default path is used.
    if (const char* env = std::getenv("WHISKERFALL_SETTINGS_FILE"); env && *env)
        path = env;
    else
        path = Paths::DataDir() / "settings.json";
    // With an error code, a failed path check gives false instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path);
        // A file that does not parse is reported by the storage settings at start.
        auto json = nlohmann::json::parse(in, nullptr, false);
        // Parsing runs with exceptions off, so broken text yields a discarded value, which is not
        // an object and leaves both settings blank.
        if (json.is_object()) {
            v.reviewUrl = FromFile(json, "REVIEW_URL");
            v.accessCode = FromFile(json, "DEVELOPER_ACCESS_CODE");
        }
    }
    // Unlike the file path above, a variable that is set but empty still wins and blanks the
    // file's value.
    if (const char* env = std::getenv("WHISKERFALL_REVIEW_URL")) v.reviewUrl = env;
    if (const char* env = std::getenv("WHISKERFALL_DEVELOPER_ACCESS_CODE")) v.accessCode = env;
    return v;
}

}  // namespace

const std::string& ScreensSettings::REVIEW_URL() { return Loaded().reviewUrl; }
const std::string& ScreensSettings::DEVELOPER_ACCESS_CODE() { return Loaded().accessCode; }

// Going through Loaded first matters: the first load is over before the override is written, so no
// later read replaces it.
void ScreensSettings::SetReviewUrl(std::string url) { Loaded().reviewUrl = std::move(url); }
void ScreensSettings::SetDeveloperAccessCode(std::string code) { Loaded().accessCode = std::move(code); }

// Assigns into the same record, so references handed out earlier stay valid but read blank until
// the next getter or setter loads again.
void ScreensSettings::Reload() { State() = Values{}; }

}  // namespace wf
