#pragma once
// Picks how a screen's canvas fits the device when it is made: match the height on wide screens
// (at least 1.5 landscape, at least 0.56666666 portrait), else match the width.

#include "engine/core/Component.h"

namespace wf {

class CanvasHelper : public Component {
  public:
    void Awake() override;
};

}  // namespace wf
