#pragma once
// Typed key/value preferences (int, float, text) in one SQLite file in the data folder.
// Writes are kept in memory until Save(), which commits them in one transaction.

#include <filesystem>
#include <string>
#include <string_view>

namespace wf {

class PreferenceStore {
public:
    // The store of the running program, opened on first use at Paths::DataDir()/"prefs.db".
    static PreferenceStore& Global();

    // Opens (or creates) the file; false with an error line when it cannot be used.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& file() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits pending writes in one transaction; false (and an error line) when it failed.
    bool Save();
};

}  // namespace wf
