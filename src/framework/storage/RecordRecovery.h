#pragma once
// What the record service does with a stored record it cannot read: the text is kept under
// "<key>_UNREADABLE" (never thrown away) and the reasons are logged, naming the key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class RecordRecovery {
public:
    // The key under which an unreadable text of key is kept.
    static std::string UnreadableKey(std::string_view key);
    // The text stored under key, or nullopt when the key is missing.
    static std::optional<std::string> StoredText(std::string_view key);
    // When key holds a number instead of text (the store keeps types apart, and a number reads as
    // blank text), that number written out; nullopt otherwise.
    static std::optional<std::string> StoredNumber(std::string_view key);
    // Keeps text under UnreadableKey(key), flushes, and logs the reasons as an error.
    static void KeepUnreadable(std::string_view key, std::string_view text, const std::vector<std::string>& reasons);
    static void ReportRestored(std::string_view key, bool storedRecordSeen);
    static void ReportBadCopy(std::string_view key, std::string_view error);
    // Moves the last good copy of key aside before a save replaces it, and says why.
    static void KeepCopyAside(std::string_view key, std::string_view why);
};

}  // namespace wf
