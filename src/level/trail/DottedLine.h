#pragma once
// The dotted trail drawn along the player's swipe, from the press point to the finger: an end
// mark at each end and pooled dots Delta apart between them.

#include "puzzle/cutting/SwipeTrail.h"
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

class DottedPool;

class DottedLine : public Component, public SwipeTrail {
public:
    TemplateRef Dot;  // unused: dots come from DotPools
    float DotSizeX = 0.1f;
    float DotSizeY = 0.1f;
    // Distance between neighbouring dots; must be above 0 (no dots are drawn otherwise).
    float Delta = 0.25f;
    // Scale of the two end marks.
    float HeadSize = 0.2f;
    Handle<DottedPool> DotPools;
    Handle<GameObject> HeadLine, EndLine;
    // Sampled points of the last drawing.
    std::vector<Vec2> positions;
    // Dots shown now, in order from the start.
    std::vector<Handle<GameObject>> dots;

    // Clears the trail and draws it afresh from start to end (world points, z 0).
    void DrawDottedLine(Vec2 start, Vec2 end) override;
    // Gives every shown dot back to the pool and hides the end marks.
    void DestroyAllDots() override;

private:
    bool warnedDelta_ = false;
};

}  // namespace wf
