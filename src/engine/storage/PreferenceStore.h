#pragma once
// Typed key/value preferences (int, float, text) in one SQLite file in the data folder.
// Writes are kept in memory until Save(), which commits them in one transaction. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace wf {

// Why the last Open failed.
enum class PreferenceOpenStatus {
    Ok,
    NotOpened,     // Open was never called (or Close was)
    CannotOpen,    // the file or its folder cannot be opened or created
    NotADatabase,  // the file is something else: move it aside and open again
    Damaged,       // a database that fails its integrity check: move it aside and open again
};

class PreferenceStore {
  public:
    PreferenceStore() = default;
    ~PreferenceStore();  // closes, saving pending writes
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the running program, opened on first use at Paths::DataDir()/"prefs.db".
    static PreferenceStore& Global();

    // Opens (or creates) the file; false with an error line when it cannot be used. Values already
    // set in memory are dropped for those of the file.
    bool Open(const std::filesystem::path& file);
    // Saves pending writes, then closes the file.
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& file() const;
    // Outcome of the last Open, and the reason as text (empty when it worked).
    PreferenceOpenStatus openStatus() const { return status_; }
    const std::string& lastError() const { return lastError_; }

    // A key holding another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits pending writes in one transaction; false (and an error line) when it failed, in which
    // case the file keeps its previous values and the writes stay pending for the next Save.
    bool Save();
    // Whether writes are waiting for Save.
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }
    // Counts the changes of the values in memory (writes, deletions, a file opened), so that what
    // looks at a value often reads it again only once it may have changed.
    uint64_t changes() const { return changes_; }

  private:
    using Value = std::variant<int, float, std::string>;
    void EnsureOpen() const;
    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool Fail(PreferenceOpenStatus status, const std::string& why);
    bool Load();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool autoOpen_ = false;  // the global store opens its default file on first use
    bool autoOpenTried_ = false;
    PreferenceOpenStatus status_ = PreferenceOpenStatus::NotOpened;
    std::string lastError_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete
    bool clearAll_ = false;
    uint64_t changes_ = 0;
};

}  // namespace wf
