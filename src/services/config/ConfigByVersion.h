#pragma once
// A value that depends on the application version: configs list versions ("1.0.3") and values;
// GetValueGreaterEqualTo answers the value of the highest listed version not above the one asked,
// or the lowest entry when every listed version is above it. The first answer is cached for good.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "services/config/ConfigReader.h"

namespace wf {

// "1.0.3" as numbers, 2 to 4 parts; nullopt for anything else.
std::optional<std::vector<int>> ParseAppVersion(const std::string& text);

template <class T>
class ConfigByVersion {
  public:
    struct Config {
        std::string version;
        T value{};
    };

    ConfigByVersion() = default;
    ConfigByVersion(std::vector<Config> list) : configs(std::move(list)) {}

    T GetValueGreaterEqualTo(const std::string& version) {
        if (!isDirty) return currentValue;
        isDirty = false;
        if (configs.empty()) return currentValue = T{};
        const auto asked = ParseAppVersion(version);
        if (configs.size() == 1) return currentValue = configs.front().value;
        std::vector<std::pair<std::optional<std::vector<int>>, const Config*>> sorted;
        for (const Config& c : configs) sorted.emplace_back(ParseAppVersion(c.version), &c);
        // Unreadable versions sort first, as the lowest entries.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
            if (it->first && asked && *it->first <= *asked) return currentValue = it->second->value;
        return currentValue = sorted.front().second->value;
    }
    void SetValue(T value) {
        currentValue = std::move(value);
        isDirty = false;
    }

    // The JSON form: {"configs": [{"version": "1.0", "value": true}, ...]}.
    void Read(const ConfigReader& reader) {
        auto it = reader.object().find("configs");
        if (it == reader.object().end()) return;
        if (!it->is_array()) {
            Log::Error(Str("ParseConfig: ", reader.where(), ".configs is not a list; its default is kept"));
            return;
        }
        std::vector<Config> list;
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            Config c;
            ConfigReader r(entry, reader.where() + ".configs[]");
            r("version", c.version);
            r("value", c.value);
            list.push_back(std::move(c));
        }
        configs = std::move(list);
        isDirty = true;
    }

    std::vector<Config> configs;
    T currentValue{};
    bool isDirty = true;
};

using BoolConfigByVersion = ConfigByVersion<bool>;

}  // namespace wf
