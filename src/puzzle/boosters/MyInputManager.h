#pragma once
// The cage booster's tap: while the cage waits for the player's choice, a tap on a highlighted bad
// dog or bat cages it. One per gameplay scene; the gameplay driver switches it on when play starts.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace wf {

class Camera;
class LevelManager;
class MyObjectBehaviour;

class MyInputManager : public Component {
public:
    static constexpr int HitSlots = 8;

    // The camera taps are read through; the main camera when unset.
    Handle<Camera> GPCam;
    Vec3 ray{};  // world point of the last tap
    std::array<RaycastHit2D, HitSlots> hitinfo{};
    bool isInited = false;

    // The input manager of the loaded gameplay scene, or nullptr.
    static MyInputManager* Current();

    void Init() { isInited = true; }
    void Update() override;
    // The cage target under a world point, or nullptr: the first piece hit there that the cage
    // may take now.
    MyObjectBehaviour* CageTargetAt(LevelManager& referee, Vec2 world);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wf
