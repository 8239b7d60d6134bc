#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The special-level warning's scene settings (its screen is WarningSpacialScreen).
class WarningSpecialScreenHandler : public GUIHandlerBase {};
}  // namespace wf
