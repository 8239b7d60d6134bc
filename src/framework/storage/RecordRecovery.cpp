/*
 * Supports the loading and saving of records when a stored text or its last good copy is unusable.
 * It reads what a preference key really holds, text or number, puts unreadable text under a second
 * key, and words the log lines for a restore or a bad copy. It holds no state: preferences go
 * through PlayerPrefsHelper and copies through StorageDataBase.
 */
#include "framework/storage/RecordRecovery.h"

#include "engine/core/Log.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "framework/storage/StorageDataBase.h"

namespace wf {

std::string RecordRecovery::UnreadableKey(std::string_view key) { return Str(key, "_UNREADABLE"); }

std::optional<std::string> RecordRecovery::StoredText(std::string_view key) {
    // HasKey separates a missing key from one that stores an empty text, which GetString alone
    // would report alike.
    if (!PlayerPrefsHelper::HasKey(key)) return std::nullopt;
    return PlayerPrefsHelper::GetString(key);
}

std::optional<std::string> RecordRecovery::StoredNumber(std::string_view key) {
    if (!PlayerPrefsHelper::HasKey(key)) return std::nullopt;
    // A key of another type reads as the default given, so two defaults tell the types apart.
    if (PlayerPrefsHelper::GetString(key, "a") == PlayerPrefsHelper::GetString(key, "b")) return std::nullopt;
    // The same trick with 0 and 1 tells int from float. A stored 7 reads as 7 both times and gives
    // "7"; a stored 0 also matches itself. A stored 2.5 reads as 0 and then 1, so it is fetched as
    // a float.
    if (PlayerPrefsHelper::GetInt(key, 0) == PlayerPrefsHelper::GetInt(key, 1))
        return Str(PlayerPrefsHelper::GetInt(key));
    return Str(PlayerPrefsHelper::GetFloat(key));
}

void RecordRecovery::KeepUnreadable(std::string_view key, std::string_view text,
                                    const std::vector<std::string>& reasons) {
    std::string why;
    // The separator goes only between reasons: {"a", "b"} becomes "a; b".
    for (const auto& r : reasons) why += (why.empty() ? "" : "; ") + r;
    PlayerPrefsHelper::SetString(UnreadableKey(key), text);
    PlayerPrefsHelper::Save();
    Log::Error(Str("Stored record \"", key, "\" could not be read in full: ", why, ". Its text is kept under \"",
                   UnreadableKey(key), "\""));
}

void RecordRecovery::ReportRestored(std::string_view key, bool storedRecordSeen) {
    Log::Warning(Str("Stored record \"", key, "\" ", storedRecordSeen ? "is unreadable" : "is missing",
                     "; restored from its last good copy ", StorageDataBase::LastGoodPath(key).string()));
}

void RecordRecovery::ReportBadCopy(std::string_view key, std::string_view error) {
    Log::Error(Str("Last good copy ", StorageDataBase::LastGoodPath(key).string(), " of \"", key,
                   "\" is unreadable: ", error));
}

void RecordRecovery::KeepCopyAside(std::string_view key, std::string_view why) {
    // KeepCopyAside must run before SaveLastGood, whose rename would overwrite the copy. Nothing
    // is logged here when there was no copy, and a failed move has already been logged by
    // KeepLastGoodAside.
    if (auto aside = StorageDataBase::KeepLastGoodAside(key))
        Log::Warning(Str("Last good copy ", StorageDataBase::LastGoodPath(key).string(), " of \"", key, "\" ", why,
                         "; kept as ", aside->string(), " before the save replaces it"));
}

}  // namespace wf
