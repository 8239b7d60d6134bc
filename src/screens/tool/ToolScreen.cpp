/*
 * Whether the tool is unlocked rests on isInited: Refresh shows either the code entry or the tool
 * area from it, TryUnlock sets it, and closing clears it so the next opening asks for the code
 * again. The switches are loaded from the preferences on each Refresh and written back by their
 * listeners. The two interface switches are also passed straight to the gameplay host, while the
 * adverts switch is only stored here.
 */
#include "screens/tool/ToolScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "gameplay/driver/GameplayHost.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreensSettings.h"
#include "screens/rate/RatePopup.h"

namespace wf {
namespace {

void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

// Sets the toggle without notifying; otherwise merely displaying a stored value would run the
// listener that saves it and calls the host. Only a stored 1 shows as on.
void ShowStored(const Handle<Toggle>& toggle, const char* key, int byDefault) {
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(PlayerPrefsHelper::GetInt(key, byDefault) == 1);
}

}  // namespace

void ToolScreen::RegisterType() {
    TypeRegistry::Global()
        .Register<ToolScreen>("ToolScreen")
        .Field("Toggle_EnableAds", &ToolScreen::Toggle_EnableAds)
        .Field("Toggle_EnableDebugUI", &ToolScreen::Toggle_EnableDebugUI)
        .Field("Toggle_EnableCreativeUI", &ToolScreen::Toggle_EnableCreativeUI)
        .Field("PasswordInputField", &ToolScreen::PasswordInputField)
        .Field("ToolArea", &ToolScreen::ToolArea)
        .Field("Password", &ToolScreen::Password)
        .Field("btnUnlock", &ToolScreen::btnUnlock)
        .Field("btnClearCache", &ToolScreen::btnClearCache)
        .Field("btnClose", &ToolScreen::btnClose);
}

bool ToolScreen::IsAccessCode(std::string_view typed) {
    const std::string& code = ScreensSettings::DEVELOPER_ACCESS_CODE();
    // Without this check an empty entry would match an unset code, as both lengths are 0 and the
    // loop would never run.
    if (code.empty()) return false;
    // Every character is looked at whatever the typed text is, so the time taken tells nothing
    // of how much of it was right.
    unsigned diff = typed.size() == code.size() ? 0u : 1u;
    // The shorter text is padded with zeros. A typed text equal to the code plus a zero character
    // would match in the loop, so the length difference already put in diff is what refuses it.
    const size_t n = std::max(typed.size(), code.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
        const unsigned char b = i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
        // Bits once set stay set: 'a' against 'b' gives 0x61 ^ 0x62 = 3, and later equal
        // characters can't clear it.
        diff |= static_cast<unsigned>(a ^ b);
    }
    return diff == 0;
}

void ToolScreen::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnUnlock, this, &ToolScreen::TryUnlock);
    OnClick(btnClearCache, this, &ToolScreen::OnClickClearCache);
    OnClick(btnClose, this, &ToolScreen::OnClickClose);
    // The listener holds a handle instead of a bare pointer, so an edit ending after the screen is
    // gone does nothing.
    Handle<ToolScreen> self(this);
    if (InputField* field = PasswordInputField.Get())
        field->onEndEdit.AddListener([self](const std::string&) {
            if (self) self->TryUnlock();
        });
    if (Toggle* t = Toggle_EnableAds.Get())
        t->onValueChanged.AddListener([](bool on) {
            PlayerPrefsHelper::SetInt(EnableAdsKey, on ? 1 : 0);
            PlayerPrefsHelper::Save();
        });
    if (Toggle* t = Toggle_EnableDebugUI.Get())
        t->onValueChanged.AddListener([](bool on) {
            PlayerPrefsHelper::SetInt(EnableDebugUIKey, on ? 1 : 0);
            PlayerPrefsHelper::Save();
            GameplayHost::Current().SetDebugMode(on);
        });
    if (Toggle* t = Toggle_EnableCreativeUI.Get())
        t->onValueChanged.AddListener([](bool on) {
            PlayerPrefsHelper::SetInt(EnableCreativeUIKey, on ? 1 : 0);
            PlayerPrefsHelper::Save();
            GameplayHost::Current().SetDebug(on);
        });
}

void ToolScreen::Refresh() {
    SetActive(Password, !isInited);
    SetActive(ToolArea, isInited);
    // The defaults apply until a switch is first stored: adverts on, both interfaces off.
    ShowStored(Toggle_EnableAds, EnableAdsKey, 1);
    ShowStored(Toggle_EnableDebugUI, EnableDebugUIKey, 0);
    ShowStored(Toggle_EnableCreativeUI, EnableCreativeUIKey, 0);
}

bool ToolScreen::Show(const GUIParameter& parameter) {
    Refresh();
    return GUIBase::Show(parameter);
}

void ToolScreen::TryUnlock() {
    InputField* field = PasswordInputField.Get();
    // The button and the end of editing both lead here, so one entry may arrive twice; the second
    // call stops at isInited.
    if (isInited || !field) return;
    // Anything but the code does nothing; the typed text is never logged.
    if (!IsAccessCode(field->text())) return;
    isInited = true;
    field->SetTextWithoutNotify("");
    Refresh();
}

// Also the back key's path. It locks the tool and empties the field before hiding, so neither the
// unlocked state nor typed text carries over to the next opening.
void ToolScreen::OnClickClose() {
    PlayPressSound();
    isInited = false;
    if (InputField* field = PasswordInputField.Get()) field->SetTextWithoutNotify("");
    Refresh();
    Hide();
}

void ToolScreen::OnClickClearCache() {
    // Wiping is allowed only while the tool is unlocked.
    if (!isInited) return;
    PlayPressSound();
    Log::Warning("Developer tool: every stored preference, the record's last good copy and the stored remote configuration are deleted; quitting");
    // The record in memory must not be saved again on the way out, or it would come back.
    if (UserDataService* users = UserDataService::Instance()) users->Discard();
    if (GameConfigManager* configs = GameConfigManager::Instance()) configs->ClearPlayerPrefs();
    RatePopup::ForgetCache();
    if (Engine* engine = Engine::Current()) engine->Quit();
}

}  // namespace wf
