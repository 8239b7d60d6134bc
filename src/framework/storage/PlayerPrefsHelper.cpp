#include "framework/storage/PlayerPrefsHelper.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "framework/storage/StorageDataBase.h"

namespace wf {
namespace fs = std::filesystem;

namespace {

// The file that was started afresh this run after a damaged one was moved aside.
fs::path& ReplacedFile() {
    static fs::path file;
    return file;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A damaged database file is kept (for whoever wants to look at it) under a new name beside it,
// and the game goes on with a fresh file; the records come back from their last good copies.
void MoveAsideAndReopen(PreferenceStore& store) {
    const fs::path file = store.file();
    const std::string why = store.lastError();
    store.Close();
    fs::path aside = file.string() + ".damaged-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = Str(file.string(), ".damaged-", UtcStamp(), "-", n);
    fs::rename(file, aside, ec);
    ReplacedFile() = file;
    if (ec) {
        Log::Error(Str("Preferences file ", file.string(), " is damaged (", why, ") and could not be moved aside (",
                       ec.message(), "); preferences are kept in memory only this run"));
        return;
    }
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
void PlayerPrefsHelper::DeleteAll() {
    Store().DeleteAll();
    StorageDataBase::DeleteLastGoodCopies();
}
bool PlayerPrefsHelper::Save() { return Store().Save(); }

bool PlayerPrefsHelper::StoreLostItsContent() {
    PreferenceStore& store = Store();
    return !store.IsOpen() || (!ReplacedFile().empty() && store.file() == ReplacedFile());
}

}  // namespace wf
