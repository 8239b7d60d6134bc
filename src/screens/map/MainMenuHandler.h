#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The level map's scene settings.
class MainMenuHandler : public GUIHandlerBase {};
}  // namespace wf
