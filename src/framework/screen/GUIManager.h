#pragma once
// The game's screen manager; everything it does is the base's.

#include "framework/screen/GUIManagerBase.h"

namespace wf {

class GUIManager : public GUIManagerBase {};

}  // namespace wf
