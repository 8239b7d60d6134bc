#pragma once
// The game's preferences: every call goes straight to the engine's preference store. Writes stay
// pending until Save(), which commits them to disk.

#include <cstdint>
#include <string>
#include <string_view>

namespace wf {

class PlayerPrefsHelper {
public:
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetFloat(std::string_view key, float value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every key, and the last good copies of stored records, so that nothing comes back.
    static void DeleteAll();
    // Commits pending writes; false (and an error line) when they did not reach disk.
    static bool Save();
    // Grows with every change of a preference in memory: a value read often needs reading again
    // only once this has moved.
    static uint64_t Changes();
};

}  // namespace wf
