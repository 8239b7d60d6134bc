#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The plain lose popup's scene settings.
class LosePopupHandler : public GUIHandlerBase {};
}  // namespace wf
