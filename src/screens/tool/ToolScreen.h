#pragma once
// The hidden developer tool: a code entry, then three stored switches (adverts, the debug
// interface, the creative interface) and a clear-cache action that wipes the player's data and
// quits. The code is a setting (DEVELOPER_ACCESS_CODE); without one the tool never opens.

#include <string_view>

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class GameObject;
class InputField;
class Toggle;

class ToolScreen : public GUIBase {
  public:
    static constexpr const char* EnableAdsKey = "GameConfig_EnableAds";
    static constexpr const char* EnableDebugUIKey = "GameConfig_EnableDebugUI";
    static constexpr const char* EnableCreativeUIKey = "GameConfig_EnableCreativeUI";

    Handle<Toggle> Toggle_EnableAds, Toggle_EnableDebugUI, Toggle_EnableCreativeUI;
    Handle<InputField> PasswordInputField;
    Handle<GameObject> ToolArea, Password;
    Handle<Button> btnUnlock, btnClearCache, btnClose;
    bool isInited = false;

    // Whether typed is the access code; compared in constant time, blank never matches.
    static bool IsAccessCode(std::string_view typed);

    bool Show(const GUIParameter& parameter = {}) override;
    void OnBackKeyAndroid() override { OnClickClose(); }

    void TryUnlock();
    void OnClickClose();
    void OnClickClearCache();

    void Awake() override;

    static void RegisterType();

  private:
    void Refresh();
    bool wired_ = false;
};

}  // namespace wf
