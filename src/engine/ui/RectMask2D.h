#pragma once
// Clips the elements below to this object's rectangle, for drawing and for pointer hits alike.

#include "engine/core/Component.h"

namespace wf {

class RectMask2D : public Component {
  public:
    static void Register();
};

}  // namespace wf
