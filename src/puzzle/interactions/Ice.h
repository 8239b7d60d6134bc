#pragma once
// A block of ice that freezes the water it falls into.

#include "engine/core/Component.h"

namespace wf {

class Ice : public Component {};

}  // namespace wf
