/*
 * A handler type that takes all its behaviour from GUIHandlerBase.
 */
#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {

class RatePopupHandler : public GUIHandlerBase {};

}  // namespace wf
