#pragma once
// The map's hint: the ropes to cut, in order, and those already shown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class RopeParent;
class LevelManager;

class HintCutRope : public Component {
public:
    std::vector<Handle<RopeParent>> listRope;
    std::vector<Handle<RopeParent>> listRopeHinted;
    float blinkDuration = 0.5f;
    Color blinkColor = Color::Red();
    Handle<LevelManager> levelManager;
};

}  // namespace wf
