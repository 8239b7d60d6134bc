#include "puzzle/interactions/HeldPieceMeetings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {
void WorldCorners(const BoxCollider2D& box, Vec2 out[4]) {
    const Transform& t = box.transform();
    Vec2 h = box.size * 0.5f;
    const Vec2 local[4] = {box.offset + Vec2{-h.x, -h.y}, box.offset + Vec2{h.x, -h.y},
                           box.offset + Vec2{h.x, h.y}, box.offset + Vec2{-h.x, h.y}};
    t.TransformPoints(local, out, 4);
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

bool Usable(const BoxCollider2D* box) {
    return box && box->isActiveAndEnabled();
}
}  // namespace

const Vec2* HeldPieceMeetings::Corners::Of(const BoxCollider2D& box) {
    const uint32_t version = box.transform().version();
    if (box_ != &box || version_ != version || !(size_ == box.size) || !(offset_ == box.offset)) {
        WorldCorners(box, corners_);
        box_ = &box;
        version_ = version;
        size_ = box.size;
        offset_ = box.offset;
    }
    return corners_;
}

namespace {
bool BoxesOverlap(MyObjectBehaviour& a, const BoxCollider2D& boxA, MyObjectBehaviour& b,
                  const BoxCollider2D& boxB) {
    return !Separated(a.heldCorners.Of(boxA), b.heldCorners.Of(boxB));
}

// Whether this piece can start a meeting with the catcher now, its box overlapping `mine`.
// Most pieces are not held at all: that is answered before the call.
bool MeetsHeld(MyObjectBehaviour& catcher, const BoxCollider2D& mine, MyObjectBehaviour* held) {
    if (!Kinematic(*held)) return false;
    // What this catcher holds has touched it since the catch.
    if (held->transform().IsChildOf(&catcher.transform())) return false;
    BoxCollider2D* theirs = held->boxCollider();
    if (!Usable(theirs) || !held->gameObject().activeInHierarchy()) return false;
    auto& touching = catcher.heldTouching;
    if (std::any_of(touching.begin(), touching.end(), [&](auto& t) { return t == held; })) return false;
    return BoxesOverlap(catcher, mine, *held, *theirs);
}

inline bool Meets(MyObjectBehaviour& catcher, const BoxCollider2D& mine, MyObjectBehaviour* held) {
    return held && held != &catcher && held->IsCatched && MeetsHeld(catcher, mine, held);
}

// Where the caught pieces stand in a map's list, found once per physics step for all its
// catchers. Only a meeting delivered here can catch or free a piece, or change the list, during
// the physics-step pass: each delivery makes the places be found again.
struct CaughtPlaces {
    Handle<LevelManager> map;
    int64_t step = -1;
    uint64_t deliveries = 0;
    size_t listSize = 0;
    std::vector<size_t> places;
};
CaughtPlaces g_caught;
uint64_t g_deliveries = 0;

const std::vector<size_t>& CaughtIn(LevelManager& lm) {
    const auto& all = lm.ListAllObject;
    const PhysicsWorld* world = PhysicsWorld::Current();
    const int64_t step = world ? world->stepCount() : -1;
    if (step < 0 || g_caught.map.Get() != &lm || g_caught.step != step || g_caught.deliveries != g_deliveries ||
        g_caught.listSize != all.size()) {
        if (g_caught.map.Get() != &lm) g_caught.map.Reset(&lm);
        g_caught.step = step;
        g_caught.deliveries = g_deliveries;
        g_caught.listSize = all.size();
        g_caught.places.clear();
        for (size_t i = 0; i < all.size(); ++i)
            if (MyObjectBehaviour* p = all[i].Get(); p && p->IsCatched) g_caught.places.push_back(i);
    }
    return g_caught.places;
}
}  // namespace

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
                                             !BoxesOverlap(catcher, *mine, *o, *o->boxCollider());
                                  }),
                   touching.end());

    // Nothing below changes anything until the first meeting: look for it in the referee's list
    // as it is, and copy what is left of the list only then, as the meetings may change it.
    const auto& all = lm->ListAllObject;
    size_t first = all.size();
    for (size_t i : CaughtIn(*lm))
        if (Meets(catcher, *mine, all[i].Get())) {
            first = i;
            break;
        }
    if (first == all.size()) return;

    Handle<MyObjectBehaviour> self(&catcher);
    const std::vector<Handle<MyObjectBehaviour>> pieces(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                        all.end());
    for (auto& h : pieces) {
        MyObjectBehaviour* held = h.Get();
        if (!Meets(catcher, *mine, held)) continue;
        touching.emplace_back(held);
        Handle<MyObjectBehaviour> other(held);
        ++g_deliveries;
        held->OnMyColliderEnter2D(mine);
        if (!self || !other || !Usable(catcher.boxCollider()) || !Usable(held->boxCollider())) return;
        ++g_deliveries;
        catcher.OnMyColliderEnter2D(held->boxCollider());
        if (!self) return;
    }
}

}  // namespace wf
