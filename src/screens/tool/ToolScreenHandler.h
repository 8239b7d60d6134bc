/*
 * Gives the developer tool its own handler type, adding nothing to GUIHandlerBase.
 */
#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {

class ToolScreenHandler : public GUIHandlerBase {};

}  // namespace wf
