#pragma once
#include "framework/screen/GUIHandlerBase.h"

namespace wf {
// The wrong-hint message's scene settings.
class WrongHintMassageHandler : public GUIHandlerBase {};
}  // namespace wf
