#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The chest offer's scene settings.
class PopupChestHandler : public GUIHandlerBase {};
}  // namespace wf
