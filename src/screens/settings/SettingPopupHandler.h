#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The settings popup's scene settings.
class SettingPopupHandler : public GUIHandlerBase {};
}  // namespace wf
