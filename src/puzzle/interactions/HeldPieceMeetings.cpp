#include "puzzle/interactions/HeldPieceMeetings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
void Corners(const BoxCollider2D& box, Vec2 out[4]) {
    const Transform& t = box.transform();
    Vec2 h = box.size * 0.5f;
    const Vec2 local[4] = {box.offset + Vec2{-h.x, -h.y}, box.offset + Vec2{h.x, -h.y}, box.offset + Vec2{h.x, h.y},
                           box.offset + Vec2{-h.x, h.y}};
    for (int i = 0; i < 4; ++i) out[i] = t.TransformPoint(Vec3{local[i]}).xy();
}

// Separating axis test of two convex quads: the edge normals of both are the only candidates.
bool Separated(const Vec2 a[4], const Vec2 b[4]) {
    for (const Vec2* quad : {a, b})
        for (int i = 0; i < 4; ++i) {
            Vec2 e = quad[(i + 1) % 4] - quad[i];
            Vec2 axis{-e.y, e.x};
            if (axis.SqrLength() < 1e-12f) continue;
            float minA = Vec2::Dot(a[0], axis), maxA = minA, minB = Vec2::Dot(b[0], axis), maxB = minB;
            for (int k = 1; k < 4; ++k) {
                minA = std::min(minA, Vec2::Dot(a[k], axis));
                maxA = std::max(maxA, Vec2::Dot(a[k], axis));
                minB = std::min(minB, Vec2::Dot(b[k], axis));
                maxB = std::max(maxB, Vec2::Dot(b[k], axis));
            }
            if (maxA < minB || maxB < minA) return true;
        }
    return false;
}

bool Kinematic(const MyObjectBehaviour& o) {
    const Rigidbody2D* b = o.body();
    return b && b->bodyType() == RigidbodyType2D::Kinematic && b->simulated();
}

bool Usable(const BoxCollider2D* box) { return box && box->isActiveAndEnabled(); }
}  // namespace

bool HeldPieceMeetings::Overlap(const BoxCollider2D& a, const BoxCollider2D& b) {
    Vec2 ca[4], cb[4];
    Corners(a, ca);
    Corners(b, cb);
    return !Separated(ca, cb);
}

void HeldPieceMeetings::Step(MyObjectBehaviour& catcher) {
    BoxCollider2D* mine = catcher.boxCollider();
    if (!Usable(mine) || !mine->isTrigger || !Kinematic(catcher)) {
        catcher.heldTouching.clear();
        return;
    }
    // A spawned parrot is not one of the referee's pieces; it is a child of the map all the same.
    LevelManager* lm = catcher.myLevelManager.Get();
    if (!lm) lm = catcher.gameObject().GetComponentInParent<LevelManager>();
    if (!lm) return;

    auto& touching = catcher.heldTouching;
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [&](const Handle<MyObjectBehaviour>& h) {
                                      MyObjectBehaviour* o = h.Get();
                                      return !o || !o->IsCatched || !Usable(o->boxCollider()) ||
                                             !Overlap(*mine, *o->boxCollider());
                                  }),
                   touching.end());

    // Most steps nothing is held at all: then no meeting can start, and nothing below changes.
    if (std::none_of(lm->ListAllObject.begin(), lm->ListAllObject.end(), [&](const Handle<MyObjectBehaviour>& h) {
            const MyObjectBehaviour* o = h.Get();
            return o && o != &catcher && o->IsCatched;
        }))
        return;

    Handle<MyObjectBehaviour> self(&catcher);
    auto pieces = lm->ListAllObject;  // a copy: the meetings may change the referee's list
    for (auto& h : pieces) {
        MyObjectBehaviour* held = h.Get();
        if (!held || held == &catcher || !held->IsCatched || !Kinematic(*held)) continue;
        // What this catcher holds has touched it since the catch.
        if (held->transform().IsChildOf(&catcher.transform())) continue;
        BoxCollider2D* theirs = held->boxCollider();
        if (!Usable(theirs) || !held->gameObject().activeInHierarchy()) continue;
        if (std::any_of(touching.begin(), touching.end(), [&](auto& t) { return t == held; })) continue;
        if (!Overlap(*mine, *theirs)) continue;
        touching.emplace_back(held);
        Handle<MyObjectBehaviour> other(held);
        held->OnMyColliderEnter2D(mine);
        if (!self || !other || !Usable(catcher.boxCollider()) || !Usable(held->boxCollider())) return;
        catcher.OnMyColliderEnter2D(held->boxCollider());
        if (!self) return;
    }
}

}  // namespace wf
