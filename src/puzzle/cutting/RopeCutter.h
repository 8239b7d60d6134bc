#pragma once
// Cuts ropes by swiping: follows the pointer while play runs, draws the dotted trail from the
// press point to the finger, and on release casts one ray along the whole swipe, press to
// release, so a swipe as fast as a single frame still cuts everything it crossed. Every rope
// link the ray crosses is cut (in hint mode only the blinking hint rope); the cut rope fades
// away link by link and the pieces it held are asked whether a hook still holds them.
// One per gameplay scene.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace wf {

class Camera;
class GameObject;
class HintCutRope;
class LevelManager;
class RopeParent;
class SwipeTrail;

class RopeCutter : public Component {
public:
    static constexpr int HitSlots = 20;

    Vec3 FirstMousePos{};  // where the swipe started (z 0)
    Vec3 LastMousePos{};   // where the swipe is now, or ended (z 0)
    int MultipleCut = 20;  // upper bound of hits examined per swipe
    // The gameplay camera; the main camera when unset.
    Handle<Camera> GPCam;
    // The trail drawer: a component that also derives from SwipeTrail. When unset, the first
    // such component of the scene is used; with none the swipe is simply not drawn.
    Handle<Component> DottedLine;
    // The hit buffer, made once with the cutter and reused by every swipe.
    std::array<RaycastHit2D, HitSlots> results_1{};
    bool isDrawing = false;
    Vec3 tempPos{};
    int count_tutorial = 0;  // presses counted on the tutorial's second map

    void Update() override;

    void BeginDraw();
    // Follows the pointer and redraws the trail.
    void Draw();
    void DrawLine();
    // Ends an open swipe: cuts what it crossed and clears the trail.
    void EndDraw();
    void ClearLine();
    // The cut of one swipe from FirstMousePos to LastMousePos.
    void CheckHit();
    // The pointer as a world point of the gameplay camera, z 0.
    Vec3 GetPointerPosition() const;
    // True only when a touch exists and the first touch is over an interface element.
    bool IsPointerOverEventSystemObject() const;
    // True when the two points are closer than dis.
    static bool CheckDistance(Vec3 start, Vec3 end, float dis);
    // Logs, opens the wrong-hint message and pauses play: a hint-mode swipe that crossed only
    // other ropes than the blinking one.
    void ShowWrongHintMessage();

    // Whether swipes are followed now: play runs and neither the cage nor Bob is being played.
    static bool CanCut();
    // The tutorial step of a press outside the interface.
    void TutorialTapStep();

private:
    // Where the pointer went down this frame, as a world point; the whole swipe starts there
    // even when it was released within the same frame.
    Vec3 GetPressPosition() const;
    const Camera* camera() const;
    SwipeTrail* trail();
    static bool IsHintMode();
    // In hint mode, whether rope is the one blinking now.
    static bool IsHintedRope(RopeParent& rope, HintCutRope* holder);
    static RopeParent* RopeOf(const GameObject& link);

    std::vector<Handle<RopeParent>> cutRopes_;  // ropes cut by the swipe, reserved once
    bool trailLookedUp_ = false;
};

}  // namespace wf
