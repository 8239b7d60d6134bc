#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The booster offer's scene settings.
class BoosterPopupHandler : public GUIHandlerBase {};
}  // namespace wf
