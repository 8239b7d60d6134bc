#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The story screen's scene settings.
class StoryScreenHandler : public GUIHandlerBase {};
}  // namespace wf
