#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The parrot help offer's scene settings.
class PopupParrotHelpHandler : public GUIHandlerBase {};
}  // namespace wf
