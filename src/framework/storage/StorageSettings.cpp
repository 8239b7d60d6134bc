/*
 * Holds one process-wide set of storage settings and fills it on first use. Each public accessor
 * and setter except Reload goes through Loaded, which starts from the defaults, lets the JSON file
 * replace them and then lets the environment replace those. With false in the file and "1" in the
 * environment, encryption ends up on. Reload just clears the loaded flag, so the next access does
 * the reading.
 */
#include "framework/storage/StorageSettings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wf {
namespace {

// These defaults stand for whatever neither the file nor the environment supplies in a usable
// form.
struct Values {
    bool loaded = false;
    bool encrypt = true;
    std::string key;
};

Values& State() {
    static Values values;
    return values;
}

// Matches exact lower-case words, so "TRUE" gives nullopt, which the caller reports and ignores
// instead of taking it as off.
std::optional<bool> ParseSwitch(std::string_view text) {
    if (text == "1" || text == "true" || text == "on" || text == "yes") return true;
    if (text == "0" || text == "false" || text == "off" || text == "no") return false;
    return std::nullopt;
}

void ReadFile(Values& v) {
    std::filesystem::path file;
    const char* named = std::getenv("WHISKERFALL_SETTINGS_FILE");
    if (named && *named)
        file = named;
    else
        file = Paths::DataDir() / "settings.json";
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(file, ec)) {
        // The default file is optional; one named on purpose is not.
        if (named && *named)
            Log::Error(Str("Settings file ", file.string(), " named by WHISKERFALL_SETTINGS_FILE does not exist;",
                           " storage settings keep their defaults"));
        return;
    }
    std::ifstream in(file);
    // The last argument turns parse exceptions off: broken, empty or unreadable input comes back
    // as a discarded value.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(Str("Settings file ", file.string(), " does not parse as JSON",
                       in.bad() || !in.is_open() ? " (it cannot be read)" : "",
                       "; storage settings keep their defaults"));
        return;
    }
    if (!json.is_object()) {
        Log::Error(Str("Settings file ", file.string(), " is not a JSON object; storage settings keep their defaults"));
        return;
    }
    if (auto it = json.find("IS_ENCYPT_GAME"); it != json.end()) {
        if (it->is_boolean())
            v.encrypt = it->get<bool>();
        else
            Log::Error(Str("Settings file ", file.string(), ": IS_ENCYPT_GAME is not true or false; kept on"));
    }
    if (auto it = json.find("ENCYPT_GAME_KEY"); it != json.end()) {
        if (it->is_string())
            v.key = it->get<std::string>();
        else
            Log::Error(Str("Settings file ", file.string(), ": ENCYPT_GAME_KEY is not a text; ignored"));
    }
}

Values& Loaded() {
    Values& v = State();
    if (v.loaded) return v;
    v = Values{};
    // Set before reading, so a file that fails is reported once and not on each later access.
    v.loaded = true;
    ReadFile(v);
    if (const char* env = std::getenv("WHISKERFALL_IS_ENCYPT_GAME"); env && *env) {
        if (auto on = ParseSwitch(env))
            v.encrypt = *on;
        else
            Log::Error("WHISKERFALL_IS_ENCYPT_GAME is not 0 or 1; ignored");
    }
    if (const char* env = std::getenv("WHISKERFALL_ENCYPT_GAME_KEY"); env && *env) v.key = env;
    return v;
}

}  // namespace

void StorageSettings::Load() { (void)Loaded(); }
bool StorageSettings::IS_ENCYPT_GAME() { return Loaded().encrypt; }
const std::string& StorageSettings::ENCYPT_GAME_KEY() { return Loaded().key; }
// Loaded runs first, so a later first read cannot overwrite the override.
void StorageSettings::SetEncryptGame(bool on) { Loaded().encrypt = on; }
void StorageSettings::SetEncryptGameKey(std::string key) { Loaded().key = std::move(key); }
void StorageSettings::Reload() { State().loaded = false; }

}  // namespace wf
