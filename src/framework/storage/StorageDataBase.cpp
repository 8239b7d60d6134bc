/*
 * Turns records into JSON text and back, and keeps that text in two places: under a preference key
 * and in a last good file in the data folder. SaveData and SaveLastGood both write the output of
 * ToJSonString, so either text can be given to Parse. Neither calls the other; the caller decides
 * when the copy is renewed.
 */
#include "framework/storage/StorageDataBase.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "framework/storage/FileUtilities.h"
#include "framework/storage/PlayerPrefsHelper.h"

namespace wf {
namespace fs = std::filesystem;

namespace {
// LastGoodPath builds names with this suffix and DeleteLastGoodCopies finds them by it, so after a
// change copies under the old suffix would no longer be found.
constexpr std::string_view kLastGoodSuffix = ".lastgood.json";
constexpr std::string_view kKeptTag = "kept";
}

std::string StorageDataBase::ToJSonString() const { return ToJson().dump(); }

bool StorageDataBase::SaveData(std::string_view name) const {
    // SetString only changes the pending state; Save then commits it along with other pending
    // preferences.
    PlayerPrefsHelper::SetString(name, ToJSonString());
    return PlayerPrefsHelper::Save();
}

std::optional<nlohmann::json> StorageDataBase::ParseObject(std::string_view json, std::string& error) {
    nlohmann::json object;
    try {
        object = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // Valid JSON need not be an object: "[1,2]" parses but is turned down here as "the text is a
    // JSON array, not an object".
    if (!object.is_object()) {
        error = Str("the text is a JSON ", object.type_name(), ", not an object");
        return std::nullopt;
    }
    return object;
}

std::optional<std::string> StorageDataBase::StoredText(std::string_view name) {
    if (!PlayerPrefsHelper::HasKey(name)) return std::nullopt;
    return PlayerPrefsHelper::GetString(name);
}

fs::path StorageDataBase::LastGoodPath(std::string_view name) {
    std::string file(name);
    // A name with a slash would put the copy in a subfolder, which DeleteLastGoodCopies does not
    // search. So "a/b" falls back to record.lastgood.json, while "StorageData" gives
    // StorageData.lastgood.json.
    if (!Resources::IsSafeRelative(file) || file.find('/') != std::string::npos) file = "record";
    return Paths::DataDir() / (file + std::string(kLastGoodSuffix));
}

bool StorageDataBase::SaveLastGood(std::string_view name) const {
    return FileUtilities::SaveFileAtomic(LastGoodPath(name), ToJSonString());
}

std::optional<std::string> StorageDataBase::ReadLastGood(std::string_view name) {
    // The path is already complete, so it is passed as absolute to skip the relative path check.
    auto bytes = FileUtilities::LoadFile(LastGoodPath(name).string(), true);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<fs::path> StorageDataBase::KeepLastGoodAside(std::string_view name) {
    const fs::path copy = LastGoodPath(name);
    std::error_code ec;
    if (!fs::exists(copy, ec)) return std::nullopt;
    const fs::path aside = FileUtilities::AsideName(copy, kKeptTag);
    fs::rename(copy, aside, ec);
    if (ec) {
        Log::Error(Str("Last good copy ", copy.string(), " could not be kept aside: ", ec.message()));
        return std::nullopt;
    }
    return aside;
}

void StorageDataBase::DeleteLastGoodCopies() {
    // Kept copies end in a time stamp, not in the suffix, so they are recognised by
    // ".lastgood.json.kept-" inside the name.
    const std::string keptMark = Str(kLastGoodSuffix, ".", kKeptTag, "-");
    std::error_code ec;
    // GetFiles returns a finished list, so removing files does not disturb a running directory
    // scan.
    for (const auto& file : FileUtilities::GetFiles(Paths::DataDir().string(), true)) {
        const std::string n = file.filename().string();
        if ((n.size() > kLastGoodSuffix.size() && n.ends_with(kLastGoodSuffix)) ||
            n.find(keptMark) != std::string::npos)
            fs::remove(file, ec);
    }
}

}  // namespace wf
