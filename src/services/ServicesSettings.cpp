/*
 * Keeps one process-wide set of values, filled at the first access rather than at start-up. Loaded
 * starts from the defaults, applies the settings file and then the environment, so the environment
 * wins where both name a setting. The getters and the setters go through Loaded, while Reload only
 * marks the values stale for the next access to rebuild.
 */
#include "services/ServicesSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wf {
namespace {

struct Values {
    bool loaded = false;
    std::string configUrl;
    std::string collectorUrl;
    HouseAdFill fill = HouseAdFill::Fill;
    float loadSeconds = -1;  // below 0: the fill's default
    float adSeconds = 8;
};

Values& State() {
    static Values values;
    return values;
}

std::optional<HouseAdFill> ParseFill(std::string_view text) {
    if (text == "fill") return HouseAdFill::Fill;
    if (text == "nofill") return HouseAdFill::NoFill;
    if (text == "slow") return HouseAdFill::Slow;
    if (text == "offline") return HouseAdFill::Offline;
    return std::nullopt;
}

// Accepts a text only if the whole of it is a number from 0 to 3600: "8" gives 8, while "8s" stops
// at the s and is refused.
std::optional<float> ParseSeconds(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof reads an empty text as 0 with end on the terminator, so emptiness needs its own test.
    // Writing !(v >= 0) refuses NaN as well as negatives.
    if (s.empty() || !end || *end != '\0' || !(v >= 0) || v > 3600) return std::nullopt;
    return v;
}

// One setting arrives as text, whether from the file or the environment.
void Apply(Values& v, std::string_view name, std::string_view text, const std::string& where) {
    if (name == "REMOTE_CONFIG_URL") {
        v.configUrl = std::string(text);
    } else if (name == "ANALYTICS_COLLECTOR_URL") {
        v.collectorUrl = std::string(text);
    } else if (name == "HOUSE_AD_FILL") {
        if (auto fill = ParseFill(text))
            v.fill = *fill;
        else
            Log::Error(Str(where, ": HOUSE_AD_FILL is not fill, nofill, slow or offline; fill kept"));
    } else if (name == "HOUSE_AD_LOAD_SECONDS" || name == "HOUSE_AD_SECONDS") {
        auto seconds = ParseSeconds(text);
        if (!seconds) {
            Log::Error(Str(where, ": ", name, " is not a number of seconds; default kept"));
            return;
        }
        (name == "HOUSE_AD_SECONDS" ? v.adSeconds : v.loadSeconds) = *seconds;
    }
}

// Serves both as the JSON keys and, with the prefix added, as the environment names. A new setting
// needs an entry here and a branch in Apply, which ignores names it doesn't know.
constexpr const char* kNames[] = {"REMOTE_CONFIG_URL", "ANALYTICS_COLLECTOR_URL", "HOUSE_AD_FILL",
                                  "HOUSE_AD_LOAD_SECONDS", "HOUSE_AD_SECONDS"};

void ReadFile(Values& v) {
    std::filesystem::path file;
    if (const char* env = std::getenv("WHISKERFALL_SETTINGS_FILE"); env && *env)
        file = env;
    else
        file = Paths::DataDir() / "settings.json";
    // The error_code overload reports trouble without throwing, and a file that can't be found
    // leaves the defaults.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    // With exceptions off, malformed text yields a discarded value, which the is_object test below
    // turns away.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return;  // the storage settings already say so
    const std::string where = Str("Settings file ", file.string());
    for (const char* name : kNames) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        // A JSON number is turned into text so that it passes the same checks as a string: 8
        // arrives in Apply as "8.000000".
        if (it->is_string())
            Apply(v, name, it->get<std::string>(), where);
        else if (it->is_number())
            Apply(v, name, std::to_string(it->get<double>()), where);
        else
            Log::Error(Str(where, ": ", name, " is not a text; ignored"));
    }
}

Values& Loaded() {
    Values& v = State();
    if (v.loaded) return v;
    // Drops the values and overrides left from before a Reload.
    v = Values{};
    v.loaded = true;
    ReadFile(v);
    for (const char* name : kNames) {
        const std::string envName = Str("WHISKERFALL_", name);
        // A variable that is set but empty counts as unset, so the file's value stays.
        if (const char* env = std::getenv(envName.c_str()); env && *env) Apply(v, name, env, envName);
    }
    return v;
}

}  // namespace

// The reference is to the shared values, so a later setter, or an access after Reload, changes
// what it reads.
const std::string& ServicesSettings::REMOTE_CONFIG_URL() { return Loaded().configUrl; }
const std::string& ServicesSettings::ANALYTICS_COLLECTOR_URL() { return Loaded().collectorUrl; }
HouseAdFill ServicesSettings::HOUSE_AD_FILL() { return Loaded().fill; }

float ServicesSettings::HOUSE_AD_LOAD_SECONDS() {
    const Values& v = Loaded();
    // 0 is a valid setting, which is why unset is below 0. The default follows the fill at the
    // time of the call.
    if (v.loadSeconds >= 0) return v.loadSeconds;
    return v.fill == HouseAdFill::Slow ? 8.0f : 0.5f;
}

// Limited on reading, so a stored 30 gives 15 and a stored 2 gives 5, wherever it came from.
float ServicesSettings::HOUSE_AD_SECONDS() { return std::clamp(Loaded().adSeconds, 5.0f, 15.0f); }

// Going through Loaded makes the first load happen before the override is written; a later one
// would wipe it.
void ServicesSettings::SetRemoteConfigUrl(std::string url) { Loaded().configUrl = std::move(url); }
void ServicesSettings::SetAnalyticsCollectorUrl(std::string url) { Loaded().collectorUrl = std::move(url); }
void ServicesSettings::SetHouseAdFill(HouseAdFill fill) { Loaded().fill = fill; }
void ServicesSettings::SetHouseAdLoadSeconds(float seconds) { Loaded().loadSeconds = seconds; }
void ServicesSettings::SetHouseAdSeconds(float seconds) { Loaded().adSeconds = seconds; }
void ServicesSettings::Reload() { State().loaded = false; }

}  // namespace wf
