#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The hard-level warning's scene settings.
class WarningHardScreenHandler : public GUIHandlerBase {};
}  // namespace wf
