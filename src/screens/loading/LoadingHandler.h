#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The loading screen's scene settings.
class LoadingHandler : public GUIHandlerBase {};
}  // namespace wf
