#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The splash screen's scene settings.
class SplashScreenHandler : public GUIHandlerBase {};
}  // namespace wf
