#include "puzzle/boosters/BoosterRoutines.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/core/Utils.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/boosters/HighLineManager.h"
#include "puzzle/boosters/SkillManager.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
constexpr float kBobWalkY = -4;

// The height Bob walks in at: standing on the ground below his end point when there is one (maps
// differ in where their floor is), else the usual walking line.
float BobWalkY(MyObjectBehaviour& bob, float endX) {
    RaycastHit2D hits[8];
    int n = Physics2D::Raycast({endX, kBobWalkY + 2}, {0, -1}, 12, hits, 8);
    for (int i = 0; i < n; ++i) {
        Collider2D* c = hits[i].collider;
        GameObject* go = c ? hits[i].gameObject() : nullptr;
        if (!go || !go->CompareTag(TagDefine::Ground) || c->isTrigger.value()) continue;
        float half = 0.5f;
        if (BoxCollider2D* box = bob.boxCollider()) half = box->size.value().y * 0.5f * bob.transform().localScale().y;
        return hits[i].point.y + half + 0.02f;
    }
    return kBobWalkY;
}
}  // namespace

Routine BoosterRoutines::Cage(LevelManager& lm, std::function<void(bool)> completeAction) {
    lm.waitingSkillPlay = true;
    std::vector<MyObjectBehaviour*> targets = lm.CageTargets();
    if (targets.empty()) {
        lm.waitingSkillPlay = false;
        lm.EndSkill(false, std::move(completeAction));
        co_return;
    }
    HighLineManager* highLine = HighLineManager::Current();
    if (highLine) {
        std::vector<GameObject*> marked;
        for (MyObjectBehaviour* t : targets) marked.push_back(&t->gameObject());
        highLine->SetOnHighLine(marked);
    }
    while (lm.waitingSkillPlay) co_await NextFrame{};
    lm.CheckTutorialStep();
    // Looked up again: the pool belongs to the scene, not to this map.
    if (HighLineManager* h = HighLineManager::Current()) h->SetOffHighLine();
    lm.EndSkill(true, std::move(completeAction));
}

Routine BoosterRoutines::Bob(LevelManager& lm, std::function<void(bool)> completeAction) {
    const bool success = true;
    const bool fromLeft = Random::Range(0, 2) == 0;
    SkillManager* bar = SkillManager::Current();
    TemplateRef prefab = bar ? bar->GetBOBPrefab() : TemplateRef{};
    GameObject* bob = !prefab.empty() ? prefab.Instantiate(&lm.transform()) : nullptr;
    MyObjectBehaviour* piece = bob ? bob->GetComponent<MyObjectBehaviour>() : nullptr;
    if (bob && !piece) {
        Log::Warning("---> Bob's template carries no puzzle object; no Bob is shown");
        bob->SetActive(false);
    }
    if (piece) {
        Handle<MyObjectBehaviour> bobHandle(piece);
        bob->SetActive(false);
        Utils::SetDeep(bob, 500);
        lm.ListAllObject.emplace_back(piece);
        // Bob is looked at before the bad dogs in the referee's hostile scan.
        std::stable_sort(lm.ListAllObject.begin(), lm.ListAllObject.end(), [](auto& a, auto& b) {
            int pa = a ? a->Mypriority : 0, pb = b ? b->Mypriority : 0;
            return pa < pb;
        });
        CameraBoundRect bound = GameplayLink::Current().CameraBound();
        const float startX = fromLeft ? bound.Left() - 3 : bound.Right() + 3;
        const float endX = fromLeft ? bound.Left() + 3 : bound.Right() - 3;
        const float walkY = BobWalkY(*piece, endX);
        bob->transform().SetPosition({startX, walkY, 0});
        // He walks in along the ground line, held by nothing and passing through what stands
        // there (he ignores contacts while walking in), and takes part in the physics once he is in.
        Rigidbody2D* body = piece->body();
        if (body) body->SetBodyType(RigidbodyType2D::Kinematic);
        BoxCollider2D* box = piece->boxCollider();
        if (box) box->SetEnabled(false);
        piece->Init(&lm);
        if (MyObjectRenderer* r = piece->renderer()) r->EnableRopeAround(false);
        piece->IsSummoning = true;
        bob->SetActive(true);
        co_await Seconds{0.7f};

        auto arrived = std::make_shared<bool>(false);
        Handle<LevelManager> me(&lm);
        if (MyObjectBehaviour* b = bobHandle.Get())
            b->MoveToPos({endX, walkY}, [arrived, bobHandle, me] {
                *arrived = true;
                MyObjectBehaviour* b2 = bobHandle.Get();
                LevelManager* referee = me.Get();
                if (!b2 || !referee) return;
                if (BoxCollider2D* box2 = b2->boxCollider()) box2->SetEnabled(true);
                if (Rigidbody2D* body2 = b2->body()) body2->SetBodyType(RigidbodyType2D::Dynamic);
                b2->IsSummoning = false;
                b2->MyState = MyObjectState::Droped;
                b2->IsCorrect = true;
                referee->ListObjectGoal.emplace_back(b2);
                // Bob is not a goal of the map (so that he fights), yet he joins the goal list:
                // he is counted as safe on arrival, or the sub-level could never be won again.
                if (!b2->Ischeck) {
                    b2->Ischeck = true;
                    ++referee->totalGoalComplete;
                }
                if (MyObjectRenderer* r = b2->renderer()) r->SetActiveShield(true);
            }, false);
        while (!*arrived && bobHandle) co_await NextFrame{};
        co_await Seconds{0.3f};
        if (MyObjectBehaviour* b = bobHandle.Get()) lm.Check(b);
    }
    lm.EndSkill(success, std::move(completeAction));
    co_await NextFrame{};
}

}  // namespace wf
