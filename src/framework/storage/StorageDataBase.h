#pragma once
// Base of every record stored whole as JSON text under one preference key. The text is one JSON
// object with one member per stored field, named exactly as the field, in declaration order.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// The outcome of reading a record's text.
template <class T>
struct ParsedRecord {
    std::unique_ptr<T> record;          // nullptr when the text is not a JSON object
    std::string error;                  // why it is not, with the place in the text
    std::vector<std::string> problems;  // members present but unreadable (they kept their defaults)
};

class StorageDataBase {
public:
    // Key used when a record is saved without a name.
    static inline std::string saveName = "StorageData";

    virtual ~StorageDataBase() = default;

    // The stored form, members in declaration order.
    virtual nlohmann::ordered_json ToJson() const = 0;
    // Reads the members this record knows; others are ignored, missing ones keep their value.
    virtual void ReadJson(const nlohmann::json& json, std::vector<std::string>& problems) = 0;

    // How far the player has come with this record; a last good copy that is further along is
    // kept aside before a save replaces it. Records without a notion of progress say 0.
    virtual long long Progress() const { return 0; }

    std::string ToJSonString() const;
    // Stores the text under name and flushes the store; false when it did not reach disk.
    bool SaveData(std::string_view name) const;
    bool SaveData() const { return SaveData(saveName); }

    // A fresh T (its built-in defaults) with the text's members read over it.
    template <class T>
    static ParsedRecord<T> Parse(std::string_view json);
    // The record, or nullptr when the text is not a JSON object.
    template <class T>
    static std::unique_ptr<T> FromJSonString(std::string_view json) {
        return Parse<T>(json).record;
    }
    // The record stored under name, or nullptr when the key is missing or its text unreadable.
    template <class T>
    static std::unique_ptr<T> LoadData(std::string_view name);
    template <class T>
    static std::unique_ptr<T> LoadData() {
        return LoadData<T>(saveName);
    }

    // The last good copy of the record stored under name: a file in the data folder that outlives
    // a damaged preference database.
    static std::filesystem::path LastGoodPath(std::string_view name);
    // Replaces the copy in one step (temporary file, then rename); false on failure.
    bool SaveLastGood(std::string_view name) const;
    // The copy's text, or nullopt when there is none.
    static std::optional<std::string> ReadLastGood(std::string_view name);
    // Moves the copy to a free name beside it (LastGoodPath + ".kept-" + UTC time); that name, or
    // nullopt when there was no copy or it could not be moved.
    static std::optional<std::filesystem::path> KeepLastGoodAside(std::string_view name);
    // Removes every last good copy, kept ones too (the player's data is being wiped).
    static void DeleteLastGoodCopies();

private:
    // Parses text into a JSON object; nullopt with the reason and place otherwise.
    static std::optional<nlohmann::json> ParseObject(std::string_view json, std::string& error);
    static std::optional<std::string> StoredText(std::string_view name);
};

template <class T>
ParsedRecord<T> StorageDataBase::Parse(std::string_view json) {
    ParsedRecord<T> parsed;
    auto object = ParseObject(json, parsed.error);
    if (!object) return parsed;
    parsed.record = std::make_unique<T>();
    parsed.record->ReadJson(*object, parsed.problems);
    return parsed;
}

template <class T>
std::unique_ptr<T> StorageDataBase::LoadData(std::string_view name) {
    auto text = StoredText(name);
    if (!text) return nullptr;
    return FromJSonString<T>(*text);
}

}  // namespace wf
