#include "puzzle/boosters/MyInputManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
Handle<MyInputManager>& CurrentInput() {
    static Handle<MyInputManager> input;
    return input;
}
// A finger is wider than a point: the tap also takes a piece this close to it.
constexpr float kTapReach = 0.35f;
}  // namespace

MyInputManager* MyInputManager::Current() { return CurrentInput().Get(); }

void MyInputManager::Awake() { CurrentInput().Reset(this); }

void MyInputManager::OnDestroy() {
    if (CurrentInput() == this) CurrentInput().Reset();
}

MyObjectBehaviour* MyInputManager::CageTargetAt(LevelManager& referee, Vec2 world) {
    std::vector<MyObjectBehaviour*> targets = referee.CageTargets();
    if (targets.empty()) return nullptr;
    auto isTarget = [&](MyObjectBehaviour* p) { return std::find(targets.begin(), targets.end(), p) != targets.end(); };
    // Rays from the tap out to the reach in four directions; a ray that starts inside a collider
    // hits it at once, so the piece under the finger comes first.
    static constexpr Vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (Vec2 dir : dirs) {
        int n = Physics2D::Raycast(world, dir, kTapReach, hitinfo.data(), HitSlots);
        for (int i = 0; i < n; ++i) {
            GameObject* hit = hitinfo[static_cast<size_t>(i)].gameObject();
            MyObjectBehaviour* piece = hit ? hit->GetComponentInParent<MyObjectBehaviour>() : nullptr;
            if (piece && isTarget(piece)) return piece;
        }
    }
    return nullptr;
}

void MyInputManager::Update() {
    if (!isInited) return;
    Input* input = Input::Current();
    if (!input || !input->PointerPressed() || input->IsPointerOverUi()) return;
    LevelManager* referee = GameplayLink::Current().CurrentLevelControl();
    if (!referee || referee->currentSkillPlaying != Skill::CAGE) return;
    const Camera* cam = GPCam.Get();
    if (!cam) cam = Camera::main();
    ray = input->PointerWorldPosition(cam);
    ray.z = 0;
    if (MyObjectBehaviour* piece = CageTargetAt(*referee, {ray.x, ray.y})) piece->ChoseByCageSkill();
}

}  // namespace wf
