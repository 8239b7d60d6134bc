#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The tutorial overlay's scene settings.
class TutorialMapHandler : public GUIHandlerBase {};
}  // namespace wf
