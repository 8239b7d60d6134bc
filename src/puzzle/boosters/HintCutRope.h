#pragma once
// The map's hint: the ropes to cut, in order, and those already shown. In hint mode (the hint
// booster rebuilt the sub-level) it shows them one at a time, blinking red; the rope cutter then
// cuts only the blinking one and asks for the next.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace wf {

class RopeParent;
class LevelManager;

class HintCutRope : public Component {
public:
    // The sprite the blinking links take, when the resource exists.
    static constexpr const char* HintLinkSprite = "LineHint/Line01";
    static constexpr float CompleteDelay = 2.2f;

    std::vector<Handle<RopeParent>> listRope;
    std::vector<Handle<RopeParent>> listRopeHinted;
    float blinkDuration = 0.5f;
    Color blinkColor = Color::Red();  // authored; the blink is always opaque red
    Handle<LevelManager> levelManager;

    // In hint mode: consumes one hint from the booster bar, blocks the bar and shows the first hint.
    void Start() override;
    // Shows the next hint rope not yet shown; once every one is shown, the booster ends 2.2 s later.
    void CheckShowHint();
    // The rope blinking now, or nullptr.
    RopeParent* ShowingRope() const;

private:
    void Blink(RopeParent& rope);
    Routine CompleteLater();
    bool completing_ = false;
};

}  // namespace wf
