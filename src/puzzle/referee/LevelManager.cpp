#include "puzzle/referee/LevelManager.h"

#include <algorithm>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/MapQuery.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
// Shifts every sprite under the object so that the lowest order becomes depth.
void StackAt(GameObject& go, int depth) {
    auto sprites = go.GetComponentsInChildren<SpriteRenderer>(true);
    if (sprites.empty()) return;
    int lowest = sprites.front()->sortingOrder;
    for (auto* s : sprites) lowest = std::min(lowest, s->sortingOrder);
    for (auto* s : sprites) s->sortingOrder = depth + s->sortingOrder - lowest;
}
}  // namespace

RopeManager* LevelManager::ropeManager() const {
    if (RopeManager* m = RopeManager_.Get()) return m;
    return gameObject().GetComponent<RopeManager>();
}

void LevelManager::ReloadObj() {
    GameObject& map = gameObject();
    auto objects = ActiveComponentsUnder<MyObjectBehaviour>(map);
    auto ropes = ActiveComponentsUnder<RopeParent>(map);
    auto joints = ActiveComponentsUnder<DistanceJoint2D>(map);

    ListAllObject.clear();
    RopeManager* manager = ropeManager();
    if (manager) {
        manager->LisDistanceJoin.clear();
        for (DistanceJoint2D* j : joints) {
            JoinData data;
            data.DistanceJoint.Reset(j);
            data.ListRopeParent.reserve(5);
            manager->LisDistanceJoin.push_back(std::move(data));
        }
    }
    for (MyObjectBehaviour* c : objects) {
        ListAllObject.emplace_back(c);
        c->MyListRopes.clear();
        Rigidbody2D* body = c->GetComponent<Rigidbody2D>();
        for (RopeParent* r : ropes) {
            r->MyRope.Reset(r->GetComponent<Rope>());
            for (HingeJoint2D* h : ActiveComponentsUnder<HingeJoint2D>(r->gameObject()))
                if (body && h->connectedBody == body) c->MyListRopes.emplace_back(r);
        }
        if (!manager || !body) continue;
        for (JoinData& data : manager->LisDistanceJoin) {
            DistanceJoint2D* j = data.DistanceJoint.Get();
            if (j && j->connectedBody == body) {
                for (auto& r : c->MyListRopes) data.ListRopeParent.push_back(r);
                break;
            }
        }
    }
}

void LevelManager::SetDeepAnimal() {
    listMainObject.clear();
    for (MyObjectBehaviour* c : ActiveComponentsUnder<MyObjectBehaviour>(gameObject())) {
        switch (c->MyType) {
            case ObjectType::Cat:
            case ObjectType::GoodDog:
            case ObjectType::BadDog:
            case ObjectType::Bat: listMainObject.emplace_back(c); break;
            default: break;
        }
        bool known = std::any_of(ListAllObject.begin(), ListAllObject.end(), [&](auto& h) { return h == c; });
        if (!known) ListAllObject.emplace_back(c);
    }
    std::stable_sort(listMainObject.begin(), listMainObject.end(), [](auto& a, auto& b) {
        return static_cast<int>(a->MyType) > static_cast<int>(b->MyType);
    });
    int depth = 50;
    for (auto& h : listMainObject) {
        if (MyObjectBehaviour* c = h.Get()) {
            c->ResetAllMySprite();
            StackAt(c->gameObject(), depth);
        }
        depth += 50;
    }
}

}  // namespace wf
