#include "framework/storage/PlayerPrefsHelper.h"

#include "engine/storage/PreferenceStore.h"
#include "framework/storage/StorageDataBase.h"

namespace wf {

void PlayerPrefsHelper::SetInt(std::string_view key, int value) { PreferenceStore::Global().SetInt(key, value); }
void PlayerPrefsHelper::SetString(std::string_view key, std::string_view value) {
    PreferenceStore::Global().SetString(key, value);
}
void PlayerPrefsHelper::SetFloat(std::string_view key, float value) { PreferenceStore::Global().SetFloat(key, value); }
int PlayerPrefsHelper::GetInt(std::string_view key, int defaultValue) {
    return PreferenceStore::Global().GetInt(key, defaultValue);
}
std::string PlayerPrefsHelper::GetString(std::string_view key, std::string_view defaultValue) {
    return PreferenceStore::Global().GetString(key, defaultValue);
}
float PlayerPrefsHelper::GetFloat(std::string_view key, float defaultValue) {
    return PreferenceStore::Global().GetFloat(key, defaultValue);
}
bool PlayerPrefsHelper::HasKey(std::string_view key) { return PreferenceStore::Global().HasKey(key); }
void PlayerPrefsHelper::DeleteKey(std::string_view key) { PreferenceStore::Global().DeleteKey(key); }
void PlayerPrefsHelper::DeleteAll() {
    PreferenceStore::Global().DeleteAll();
    StorageDataBase::DeleteLastGoodCopies();
}
bool PlayerPrefsHelper::Save() { return PreferenceStore::Global().Save(); }

}  // namespace wf
