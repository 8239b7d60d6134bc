#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The last-chance offer's scene settings.
class LastChancePopupHandler : public GUIHandlerBase {};
}  // namespace wf
