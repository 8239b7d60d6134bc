#pragma once
// Sits beside an animator so that an authored clip can end in "Sleep" (for example after "Lay").

#include "engine/core/Component.h"

namespace wf {

class AnimLayDownCallBack : public Component {};

}  // namespace wf
