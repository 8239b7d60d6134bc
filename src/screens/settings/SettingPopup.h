#pragma once
// The settings popup: music, sound and vibration switches kept in the player record, our own
// analytics switch kept as a preference, and a hidden control whose seventh tap opens the
// developer tool.

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class VisualStateSwitcher;

class SettingPopup : public GUIBase {
  public:
    static constexpr const char* AnalyticsKey = "GameConfig_EnableAnalytics";
    static constexpr int TapsToDeveloperTool = 7;

    Handle<VisualStateSwitcher> MusicState;  // state 1 on, 0 off
    Handle<VisualStateSwitcher> SoundState;
    Handle<VisualStateSwitcher> HapticState;
    Handle<VisualStateSwitcher> AnalyticsState;
    bool enableMusic = true;
    bool enableSound = true;
    bool enableHaptic = true;
    bool enableAnalytics = true;
    int count = 0;
    Handle<Button> btnMusic, btnSound, btnHaptic, btnAnalytics, btnDeveloper, btnLanguage, btnClose;

    // Whether analytics may be sent: the player's switch, on for a new player.
    static bool IsAnalyticsEnabled();

    bool Show(const GUIParameter& parameter = {}) override;
    void Hide(const GUIParameter& parameter = {}) override;
    void OnBackKeyAndroid() override { OnClickClose(); }

    void OnClickMusic();
    void OnClickSound();
    void OnClickVibration();
    void OnClickAnalytics();
    void OnClickDeveloper();
    void OnClickLanguage();
    void OnClickClose();

    void Awake() override;

    static void RegisterType();

  private:
    void Refresh();
    bool wired_ = false;
};

}  // namespace wf
