/*
 * Forwards preference calls to the one global PreferenceStore and repairs it on the way. Reads and
 * writes reach it through Store(), which makes it open its file and, if that file proves damaged,
 * moves the file aside and starts a new one before the call goes on. Changes() is the exception
 * and asks the store directly. DeleteAll also reaches beyond the store, to the last good copies
 * that StorageDataBase keeps as files.
 */
#include "framework/storage/PlayerPrefsHelper.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "framework/storage/FileUtilities.h"
#include "framework/storage/StorageDataBase.h"

namespace wf {
namespace fs = std::filesystem;

namespace {

// A damaged database file is kept (for whoever wants to look at it) under a new name beside it,
// and the game goes on with a fresh file; the records come back from their last good copies.
void MoveAsideAndReopen(PreferenceStore& store) {
    // Path and error are copied first because both are still needed after the store is closed.
    // Closing comes before the rename so that the store no longer holds the file being moved.
    const fs::path file = store.file();
    const std::string why = store.lastError();
    store.Close();
    const fs::path aside = FileUtilities::AsideName(file, "damaged");
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error(Str("Preferences file ", file.string(), " is damaged (", why, ") and could not be moved aside (",
                       ec.message(), "); preferences are kept in memory only this run"));
        return;
    }
    // These are SQLite's side files. Left behind, they could be taken as belonging to the new
    // database of the same name. They get the moved file's name plus their own suffix, so the set
    // still belongs together.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(file.string() + companion, ignored))
            fs::rename(file.string() + companion, aside.string() + companion, ignored);
    }
    Log::Error(Str("Preferences file ", file.string(), " is damaged (", why, "); moved aside to ", aside.string(),
                   " and started afresh"));
    store.Open(file);
}

PreferenceStore& Store() {
    PreferenceStore& store = PreferenceStore::Global();
    if (!store.IsOpen() && store.openStatus() == PreferenceOpenStatus::NotOpened)
        (void)store.HasKey("");  // the global store opens its file on first use
    // The status is read afresh because the HasKey call above may just have opened the file and
    // found the damage.
    if (store.openStatus() == PreferenceOpenStatus::Damaged ||
        store.openStatus() == PreferenceOpenStatus::NotADatabase)
        MoveAsideAndReopen(store);
    return store;
}

}  // namespace

void PlayerPrefsHelper::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefsHelper::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void PlayerPrefsHelper::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
uint64_t PlayerPrefsHelper::Changes() { return PreferenceStore::Global().changes(); }
// The default comes back for a missing key and also for one holding another type;
// RecordRecovery::StoredNumber relies on this to find out the type.
int PlayerPrefsHelper::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
std::string PlayerPrefsHelper::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
float PlayerPrefsHelper::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
bool PlayerPrefsHelper::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefsHelper::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
// No Save is called here, whereas the copies are files and are removed at once.
void PlayerPrefsHelper::DeleteAll() {
    Store().DeleteAll();
    StorageDataBase::DeleteLastGoodCopies();
}
bool PlayerPrefsHelper::Save() { return Store().Save(); }

}  // namespace wf
