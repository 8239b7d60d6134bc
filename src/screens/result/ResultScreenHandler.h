#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The result screen's scene settings.
class ResultScreenHandler : public GUIHandlerBase {};
}  // namespace wf
