/*
 * Keeps preferences in memory and mirrors them to a SQLite table. Open checks the file and Load
 * fills values_, which the getters read through Find; setters and deletions change values_ at once
 * and note the same change in pending_. Save replays clearAll_ and then pending_ in one
 * transaction, and resets both only once it has committed. Reads and writes first pass through
 * EnsureOpen, which opens the default file for the global store. A failed open ends in Fail, which
 * records the reason and leaves db_ null.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wf {
namespace {

// These numbers are stored in the type column, so changing one would make existing files read
// wrongly.
enum TypeCode { kInt = 0, kFloat = 1, kString = 2 };

// A prepared statement finalised when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Fills error, when given, from SQLite's message or else the standard text of the code. SQLite
// allocates the message, so it is released with sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool IsNotADatabase(sqlite3* db) {
    int code = sqlite3_errcode(db);
    return code == SQLITE_NOTADB;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    Close();
}

PreferenceStore& PreferenceStore::Global() {
    // Never destroyed: the log may be gone by the time statics are torn down at exit. Pending
    // writes are the caller's to Save; the file itself is always consistent.
    static PreferenceStore* store = [] {
        auto* s = new PreferenceStore();
        s->autoOpen_ = true;
        return s;
    }();
    return *store;
}

bool PreferenceStore::Fail(PreferenceOpenStatus status, const std::string& why) {
    status_ = status;
    lastError_ = why;
    Log::Error(Str("Preferences: ", file_.string(), ": ", why));
    // A Statement in the caller may still be alive here; sqlite3_close_v2 accepts that and lets
    // the connection go once the last statement is finalised.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
}

bool PreferenceStore::Open(const std::filesystem::path& file) {
    // Close comes first because it saves pending writes to the old file, and the lines below drop
    // them.
    if (db_) Close();
    // Set before the attempt, so a default file that fails to open is not tried again on every
    // read or write.
    autoOpenTried_ = true;
    file_ = file;
    ++changes_;
    values_.clear();
    pending_.clear();
    clearAll_ = false;
    lastError_.clear();

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int rc =
        sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so the message comes from it
    // when there is one, and Fail closes it.
    if (rc != SQLITE_OK)
        return Fail(PreferenceOpenStatus::CannotOpen,
                    Str("cannot be opened (", db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), ")"));
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);

    // The first statement that reads the file tells a foreign file from a database.
    std::string error;
    if (!Exec(db_, "PRAGMA journal_mode=WAL", &error)) {
        if (IsNotADatabase(db_))
            return Fail(PreferenceOpenStatus::NotADatabase,
                        Str("is not a preferences database (", error, ")"));
        if (sqlite3_errcode(db_) == SQLITE_CORRUPT)
            return Fail(PreferenceOpenStatus::Damaged, Str("is damaged (", error, ")"));
        return Fail(PreferenceOpenStatus::CannotOpen, Str("cannot be used (", error, ")"));
    }
    {
        // quick_check gives the single row "ok" for a sound file and describes problems otherwise,
        // so the first row is enough to decide.
        Statement check(db_, "PRAGMA quick_check");
        std::string verdict;
        if (check.ok() && sqlite3_step(check.get()) == SQLITE_ROW) {
            auto* text = sqlite3_column_text(check.get(), 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            verdict = sqlite3_errmsg(db_);
        }
        if (verdict != "ok") {
            if (IsNotADatabase(db_))
                return Fail(PreferenceOpenStatus::NotADatabase,
                            Str("is not a preferences database (", verdict, ")"));
            return Fail(PreferenceOpenStatus::Damaged, Str("is damaged (", verdict, ")"));
        }
    }
    // In WAL mode, FULL syncs the log at each commit, so that a saved change outlasts a power
    // loss. A failure here does not stop the opening.
    Exec(db_, "PRAGMA synchronous=FULL", nullptr);
    if (!Exec(
            db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
            &error))
        return Fail(sqlite3_errcode(db_) == SQLITE_CORRUPT ? PreferenceOpenStatus::Damaged
                                                           : PreferenceOpenStatus::CannotOpen,
                    Str("cannot hold preferences (", error, ")"));
    if (!Load()) return false;
    status_ = PreferenceOpenStatus::Ok;
    return true;
}

bool PreferenceStore::Load() {
    Statement select(db_, "SELECT key, type, value FROM prefs");
    if (!select.ok())
        return Fail(PreferenceOpenStatus::Damaged, Str("cannot be read (", sqlite3_errmsg(db_), ")"));
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto* keyText = sqlite3_column_text(select.get(), 0);
        // The text is fetched before its byte count, so that the count refers to the UTF-8 form.
        // The explicit length keeps zero bytes inside a key.
        std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                        static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        switch (sqlite3_column_int(select.get(), 1)) {
            case kInt:
                values_[key] = sqlite3_column_int(select.get(), 2);
                break;
            case kFloat:
                values_[key] = static_cast<float>(sqlite3_column_double(select.get(), 2));
                break;
            case kString: {
                auto* text = sqlite3_column_text(select.get(), 2);
                values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                           static_cast<size_t>(sqlite3_column_bytes(select.get(), 2)));
                break;
            }
            default:
                // The row stays in the file until the same key is written or deleted, or DeleteAll
                // is saved.
                Log::Warning(Str("Preferences: ", file_.string(), ": key \"", key,
                                 "\" has an unknown type and is ignored"));
        }
    }
    // The loop also ends on a read error; only SQLITE_DONE means that all rows were seen.
    if (rc != SQLITE_DONE)
        return Fail(PreferenceOpenStatus::Damaged, Str("cannot be read (", sqlite3_errmsg(db_), ")"));
    return true;
}

// values_ is kept, so the getters go on answering from memory after closing; autoOpenTried_ stays
// set, so they do not reopen the file.
void PreferenceStore::Close() {
    if (db_) {
        if (HasPendingChanges()) Save();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    status_ = PreferenceOpenStatus::NotOpened;
}

bool PreferenceStore::IsOpen() const {
    return db_ != nullptr;
}
const std::filesystem::path& PreferenceStore::file() const {
    return file_;
}

// Opens the default file at most once, and just for a store with autoOpen_. Another store works in
// memory alone until Open is called.
void PreferenceStore::EnsureOpen() const {
    if (db_ || !autoOpen_ || autoOpenTried_) return;
    // Reads are logically const; opening on first use is not visible to the caller.
    auto* self = const_cast<PreferenceStore*>(this);
    self->Open(Paths::DataDir() / "prefs.db");
}

// The returned pointer leads into values_, so it holds only until that entry is removed.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    EnsureOpen();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The getters do not convert between types: a key stored as int 3 gives GetFloat its default, not
// 3.0.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// Both maps keep one entry per key, so setting a key to 1 and then to 2 leaves a single pending
// write of 2. The value is copied into values_ first, since the line after moves it away.
void PreferenceStore::Put(std::string_view key, Value value) {
    EnsureOpen();
    std::string k(key);
    ++changes_;
    values_[k] = value;
    pending_[k] = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// The deletion is noted even when values_ has no such key, because the file may hold a row that
// Load ignored for its unknown type.
void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureOpen();
    ++changes_;
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    pending_[std::string(key)] = std::nullopt;
}

// Earlier pending writes are dropped, as the wipe would undo them; later ones are applied after
// it. Setting a, calling DeleteAll and setting b saves a table that holds only b.
void PreferenceStore::DeleteAll() {
    EnsureOpen();
    ++changes_;
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool PreferenceStore::Save() {
    EnsureOpen();
    if (!HasPendingChanges()) return true;
    if (!db_) {
        Log::Error(Str("Preferences: not saved, no preferences file is open",
                       file_.empty() ? std::string() : Str(" (", file_.string(), ")")));
        return false;
    }
    std::string error;
    // The reason arrives as a separate string, so ROLLBACK cannot overwrite its text. After a
    // failed BEGIN there is nothing to roll back, and that error is ignored.
    auto fail = [&](const std::string& why) {
        Exec(db_, "ROLLBACK", nullptr);
        Log::Error(Str("Preferences: ", file_.string(), ": not saved (", why,
                       "); the file keeps its previous values"));
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so a file locked by another writer fails here
    // and not halfway through the changes.
    if (!Exec(db_, "BEGIN IMMEDIATE", &error)) return fail(error);
    if (clearAll_ && !Exec(db_, "DELETE FROM prefs", &error)) return fail(error);

    Statement upsert(db_,
                     "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) return fail(sqlite3_errmsg(db_));

    for (auto& [key, value] : pending_) {
        sqlite3_stmt* s = value ? upsert.get() : remove.get();
        // The same two statements serve all keys, and one that has run must be reset before it
        // takes new bindings.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        // SQLITE_STATIC lets SQLite use the bytes in place; they belong to pending_, which stays
        // unchanged until after COMMIT.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (auto* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                auto& text = std::get<std::string>(*value);
                sqlite3_bind_int(s, 2, kString);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail(Str("key \"", key, "\": ", sqlite3_errmsg(db_)));
    }
    if (!Exec(db_, "COMMIT", &error)) return fail(error);
    pending_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace wf
