/*
 * Each switch lives in two places: a member that drives what the popup displays and a stored value
 * that outlasts it. Show copies stored values into the members and Refresh paints them; a press
 * flips the member, repaints that one switch and writes the value back. Music, sound and vibration
 * go to the player record, which is then marked dirty, while analytics goes to the preferences and
 * is saved at once.
 */
#include "screens/settings/SettingPopup.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/screen/GUIName.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenServices.h"

namespace wf {
namespace {

// Null while the service or its record is absent; callers then still flip the displayed switch but
// store nothing in the record.
UserData* Record() {
    UserDataService* users = UserDataService::Instance();
    return users ? users->UserData() : nullptr;
}

void Switch(const Handle<VisualStateSwitcher>& s, bool on) {
    if (VisualStateSwitcher* v = s.Get()) v->SetState(on ? 1 : 0);
}

}  // namespace

void SettingPopup::RegisterType() {
    TypeRegistry::Global()
        .Register<SettingPopup>("SettingPopup")
        .Field("MusicState", &SettingPopup::MusicState)
        .Field("SoundState", &SettingPopup::SoundState)
        .Field("HapticState", &SettingPopup::HapticState)
        .Field("AnalyticsState", &SettingPopup::AnalyticsState)
        .Field("btnMusic", &SettingPopup::btnMusic)
        .Field("btnSound", &SettingPopup::btnSound)
        .Field("btnHaptic", &SettingPopup::btnHaptic)
        .Field("btnAnalytics", &SettingPopup::btnAnalytics)
        .Field("btnDeveloper", &SettingPopup::btnDeveloper)
        .Field("btnLanguage", &SettingPopup::btnLanguage)
        .Field("btnClose", &SettingPopup::btnClose);
}

// Reads the preference rather than the member, so it answers without an open popup. A missing key
// reads as 1, and any value but 0 counts as on.
bool SettingPopup::IsAnalyticsEnabled() { return PlayerPrefsHelper::GetInt(AnalyticsKey, 1) != 0; }

// Handlers are attached once only; a switch wired twice would flip twice on one press and end
// where it began.
void SettingPopup::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnMusic, this, &SettingPopup::OnClickMusic);
    OnClick(btnSound, this, &SettingPopup::OnClickSound);
    OnClick(btnHaptic, this, &SettingPopup::OnClickVibration);
    OnClick(btnAnalytics, this, &SettingPopup::OnClickAnalytics);
    OnClick(btnDeveloper, this, &SettingPopup::OnClickDeveloper);
    OnClick(btnLanguage, this, &SettingPopup::OnClickLanguage);
    OnClick(btnClose, this, &SettingPopup::OnClickClose);
}

void SettingPopup::Refresh() {
    Switch(MusicState, enableMusic);
    Switch(SoundState, enableSound);
    Switch(HapticState, enableHaptic);
    Switch(AnalyticsState, enableAnalytics);
}

bool SettingPopup::Show(const GUIParameter& parameter) {
    // Without a record the three members keep their last values, which start as true.
    if (const UserData* record = Record()) {
        enableMusic = record->EnableMusic;
        enableSound = record->EnableSound;
        enableHaptic = record->EnableHaptic;
    }
    enableAnalytics = IsAnalyticsEnabled();
    Refresh();
    ScreenServices::Current().ShowMREC();
    return GUIBase::Show(parameter);
}

void SettingPopup::Hide(const GUIParameter& parameter) {
    // Counterpart of the ShowMREC call in Show; keep the two paired.
    ScreenServices::Current().HideMREC(true);
    GUIBase::Hide(parameter);
}

void SettingPopup::OnClickMusic() {
    enableMusic = !enableMusic;
    Switch(MusicState, enableMusic);
    if (UserData* record = Record()) record->EnableMusic = enableMusic;
    if (UserDataService* users = UserDataService::Instance()) users->SetDirty();
    if (auto* audio = AudioController::Instance()) {
        if (enableMusic)
            audio->PlayBgMusic("bgm_House");
        else
            audio->ForceStopBgMusic();
    }
    // The press sound follows the sound switch, not the music switch being changed here.
    if (enableSound) PlayPressSound();
}

void SettingPopup::OnClickSound() {
    enableSound = !enableSound;
    Switch(SoundState, enableSound);
    if (UserData* record = Record()) record->EnableSound = enableSound;
    if (UserDataService* users = UserDataService::Instance()) users->SetDirty();
    // Tests the new value, so switching sound on is heard and switching it off is silent.
    if (enableSound) PlayPressSound();
}

void SettingPopup::OnClickVibration() {
    enableHaptic = !enableHaptic;
    Switch(HapticState, enableHaptic);
    if (UserData* record = Record()) record->EnableHaptic = enableHaptic;
    if (UserDataService* users = UserDataService::Instance()) users->SetDirty();
    if (enableHaptic) PlayPressSound();
}

void SettingPopup::OnClickAnalytics() {
    enableAnalytics = !enableAnalytics;
    Switch(AnalyticsState, enableAnalytics);
    PlayerPrefsHelper::SetInt(AnalyticsKey, enableAnalytics ? 1 : 0);
    PlayerPrefsHelper::Save();
    if (enableSound) PlayPressSound();
}

void SettingPopup::OnClickDeveloper() {
    // Six taps raise count to 6 and return; the seventh makes it 7, which resets it and opens the
    // tool, so another seven are needed next time.
    if (++count < TapsToDeveloperTool) return;
    count = 0;
    ShowScreen(GUIName::GUI_ToolScreenHandler);
}

void SettingPopup::OnClickLanguage() {
    Hide();
    PlayPressSound();
}

void SettingPopup::OnClickClose() {
    Hide();
    PlayPressSound();
}

}  // namespace wf
