#pragma once
// Sits beside an animator so that an authored clip can end in "Sleep" (for example after "Lay").

#include "engine/core/Component.h"

namespace wf {

class AnimLayDownCallBack : public Component {
public:
    // Plays "Sleep" on the animator of this object.
    void OnAnimLayDownComplete();
};

}  // namespace wf
