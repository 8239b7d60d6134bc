#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The plain win popup's scene settings.
class WinPopupHandler : public GUIHandlerBase {};
}  // namespace wf
