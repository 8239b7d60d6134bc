#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The pause popup's scene settings.
class PausePopupHandler : public GUIHandlerBase {};
}  // namespace wf
