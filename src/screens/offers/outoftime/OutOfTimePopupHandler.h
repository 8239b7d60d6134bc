#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The out-of-time offer's scene settings.
class OutOfTimePopupHandler : public GUIHandlerBase {};
}  // namespace wf
