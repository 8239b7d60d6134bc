#pragma once
// What the rope cutter needs of the dotted trail it draws along a swipe. The trail itself sits
// with the level's scenery; any component that also derives from this can serve as the cutter's
// DottedLine.

#include "engine/core/Math.h"

namespace wf {

class SwipeTrail {
public:
    virtual ~SwipeTrail() = default;
    // Clears the trail and draws it afresh from start to end (world points).
    virtual void DrawDottedLine(Vec2 start, Vec2 end) = 0;
    // Removes every dot of the trail.
    virtual void DestroyAllDots() = 0;
};

}  // namespace wf
