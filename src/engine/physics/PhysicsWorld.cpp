#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {
namespace {
PhysicsWorld* g_world = nullptr;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

std::pair<uint64_t, uint64_t> PairKey(uint64_t a, uint64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

bool Usable(const Collider2D* c) {
    return c && c->isActiveAndEnabled();
}
}  // namespace

// Box2D's callbacks: records contacts that begin, filters ignored pairs, and tells components
// when Box2D destroys their joints and fixtures along with a body.
class PhysicsWorld::Listener : public b2ContactListener,
                               public b2ContactFilter,
                               public b2DestructionListener {
  public:
    explicit Listener(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        BeginEvent e;
        e.a.Reset(a);
        e.b.Reset(b);
        e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (!e.trigger) {
            b2WorldManifold m;
            contact->GetWorldManifold(&m);
            e.pointCount = contact->GetManifold()->pointCount;
            e.normal = {m.normal.x, m.normal.y};
            if (e.pointCount > 0) e.point = {m.points[0].x, m.points[0].y};
        }
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        e.velocityA = {va.x, va.y};
        e.velocityB = {vb.x, vb.y};
        world.RecordBegin(std::move(e));
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        if (!world.HasIgnoredPairs()) return true;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        return !(a && b && world.IsIgnored(a->InstanceId(), b->InstanceId()));
    }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->OnJointLost();
        world.jointsStale_ = true;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) c->OnFixtureLost();
        world.collidersStale_ = true;
    }
};

PhysicsWorld::PhysicsWorld() {
    g_world = this;
    appliedGravity_ = Physics2D::gravity;
    world_ = std::make_unique<b2World>(b2Vec2{appliedGravity_.x, appliedGravity_.y});
    listener_ = std::make_unique<Listener>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (objects that outlive the scenes) must not touch Box2D again.
    for (Joint2D* j : joints_) j->worldIndex = -1;
    for (Collider2D* c : colliders_) c->worldIndex = -1;
    for (Rigidbody2D* b : bodies_) {
        b->transform().RemoveWatcher(b);
        b->worldIndex = -1;
    }
    world_->SetDestructionListener(nullptr);
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

template <class T>
static void AddTo(std::vector<T*>& list, T* item) {
    if (item->worldIndex >= 0) return;
    item->worldIndex = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T>
static void RemoveFrom(std::vector<T*>& list, T* item) {
    int i = item->worldIndex;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return;
    // Keep the order of the rest: the step must not depend on who left when.
    list.erase(list.begin() + i);
    for (size_t k = static_cast<size_t>(i); k < list.size(); ++k) list[k]->worldIndex = static_cast<int>(k);
    item->worldIndex = -1;
}

template <class T>
static void Forget(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Box2D must see bodies in the order they were made, whatever order they were touched in.
template <class T>
static void SortByIndex(std::vector<T*>& list) {
    if (list.size() > 1)
        std::sort(list.begin(), list.end(),
                  [](const T* a, const T* b) { return a->worldIndex < b->worldIndex; });
}

void PhysicsWorld::Add(Rigidbody2D* body) {
    AddTo(bodies_, body);
    movingStale_ = true;
    if (!body->hasPendingMove) return;
    Touch(body);
    // A body made during the push (by a collider finding its carrier) has its move ended with the others.
    if (inPush_) {
        movers_.push_back(body);
        ++pendingMoves_;
    }
}
void PhysicsWorld::Remove(Rigidbody2D* body) {
    RemoveFrom(bodies_, body);
    movingStale_ = true;
    if (body->touched) {
        Forget(touched_, body);
        body->touched = false;
    }
    Forget(pushed_, body);
    Forget(movers_, body);
}
void PhysicsWorld::Add(Collider2D* collider) {
    AddTo(colliders_, collider);
    collidersStale_ = true;
}
void PhysicsWorld::Remove(Collider2D* collider) {
    RemoveFrom(colliders_, collider);
    collidersStale_ = true;
}
void PhysicsWorld::Add(Joint2D* joint) {
    AddTo(joints_, joint);
    breakableStale_ = true;
    jointsStale_ = true;
}
void PhysicsWorld::Remove(Joint2D* joint) {
    RemoveFrom(joints_, joint);
    breakableStale_ = true;
    jointsStale_ = true;
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    if (!(Physics2D::gravity == appliedGravity_)) {
        appliedGravity_ = Physics2D::gravity;
        world_->SetGravity({appliedGravity_.x, appliedGravity_.y});
    }
    PushTransforms(dt);
    // A world with nothing in it (the menus' scenes) has nothing to solve: Box2D's step would only
    // time its empty phases.
    if (world_->GetBodyCount() > 0 || world_->GetJointCount() > 0)
        world_->Step(dt, kVelocityIterations, kPositionIterations);
    invDt_ = 1.0f / dt;
    ++stepCount_;
    if (pendingMoves_ > 0) {
        SortByIndex(movers_);
        for (Rigidbody2D* b : movers_) {
            if (b->hasPendingMove && b->body())
                b->body()->SetLinearVelocity({b->velocityBeforeMove.x, b->velocityBeforeMove.y});
            b->hasPendingMove = false;
        }
    }
    movers_.clear();
    inPush_ = false;
    BreakJoints();
    DeliverEvents();
    SyncBack();
}

void PhysicsWorld::PushTransforms(float dt) {
    for (Rigidbody2D* rb : pushed_) rb->pushedThisStep = false;
    pushed_.clear();
    // Moves asked for after this point wait for the next step.
    pendingMoves_ = 0;
    inPush_ = true;
    // Only touched bodies can be out of sync; they are taken in body order, as Box2D must see them.
    examining_.swap(touched_);
    for (Rigidbody2D* rb : examining_) rb->touched = false;
    SortByIndex(examining_);
    for (Rigidbody2D* rb : examining_) {
        if (rb->hasPendingMove) {
            ++pendingMoves_;
            movers_.push_back(rb);
        }
        b2Body* body = rb->body();
        Transform& t = rb->transform();
        if (!body || !body->IsEnabled()) {
            // Pushed once it is switched on again.
            if (t.version() != rb->syncedVersion) Touch(rb);
            continue;
        }
        if (t.version() != rb->syncedVersion) {
            rb->PushPose();
            rb->pushedThisStep = true;
            pushed_.push_back(rb);
        }
        if (rb->hasPendingMove) {
            b2Vec2 target{rb->pendingMove.x, rb->pendingMove.y};
            if (body->GetType() == b2_kinematicBody) {
                b2Vec2 v = body->GetLinearVelocity();
                rb->velocityBeforeMove = {v.x, v.y};
                body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
            } else {
                body->SetTransform(target, body->GetAngle());
                body->SetAwake(true);
                rb->hasPendingMove = false;
            }
        }
    }
    examining_.clear();
    // Fields are compared with what Box2D was given only when some setting was written.
    const uint64_t edits = PhysicsSettingEdits::Count();
    const bool written = edits != seenSettingEdits_;
    seenSettingEdits_ = edits;
    breakableStale_ = breakableStale_ || written;
    SyncColliders(written);
    SyncJoints(written);
}

void PhysicsWorld::SyncColliders(bool written) {
    if (written || collidersStale_) {
        for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync(written);
        uncarried_.clear();
        for (Collider2D* c : colliders_)
            if (!c->carrier() || !c->fixture()) uncarried_.push_back(c);
        collidersStale_ = false;
        return;
    }
    // Nothing was written: a collider on its body's own object can only have moved by code when
    // its body was pushed; the others are looked at every step. In world order, as ever.
    syncing_.clear();
    for (Collider2D* c : uncarried_)
        if (c->MayHaveMoved()) syncing_.push_back(c);
    for (Rigidbody2D* rb : pushed_)
        for (Collider2D* c : rb->carried)
            if (c->worldIndex >= 0) syncing_.push_back(c);
    SortByIndex(syncing_);
    for (Collider2D* c : syncing_) c->Sync(false);
}

void PhysicsWorld::SyncJoints(bool written) {
    // A joint in place is remade only after a setting was written; one without waits for its bodies.
    if (!written && !jointsStale_ && unmadeJoints_ == 0) return;
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Sync(*this, written);
    unmadeJoints_ = 0;
    for (Joint2D* j : joints_) unmadeJoints_ += j->IsWorking() ? 0 : 1;
    jointsStale_ = false;
}

void PhysicsWorld::BreakJoints() {
    breaking_.clear();
    // Only joints with a finite break force can break; the list is made again after an edit.
    if (breakableStale_) {
        breakable_.clear();
        for (Joint2D* j : joints_)
            if (std::isfinite(j->breakForce.value())) breakable_.push_back(j);
        breakableStale_ = false;
    }
    for (Joint2D* j : breakable_)
        if (j->ExceedsBreakForce(invDt_)) breaking_.emplace_back(j);
    for (auto& h : breaking_)
        if (Joint2D* j = h.Get()) j->Break();
}

namespace {
// Sends a contact to every component of the party's object, and of its body's object when the
// collider sits on a child of it. Stops when the party goes inactive half way.
template <class Fn>
void SendToParty(Collider2D& self, Fn&& send) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0])
        objects[1] = &rb->gameObject();
    for (GameObject* go : objects) {
        if (!go) continue;
        auto& comps = go->components();
        const size_t n = comps.size();
        for (size_t k = 0; k < n && k < comps.size(); ++k) {
            if (!go->Alive() || !go->activeInHierarchy() || go->IsDestroying()) return;
            Component* c = comps[k].get();
            // Like the engines we mimic, disabled behaviours hear contacts too.
            if (c->Alive() && c->awoken()) send(*c);
        }
    }
}
}  // namespace

void PhysicsWorld::DeliverEvents() {
    if (events_.empty()) return;
    delivering_.swap(events_);
    events_.clear();
    for (auto& e : delivering_) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!Usable(a) || !Usable(b)) continue;
        if (e.trigger) {
            SendToParty(*a, [&](Component& c) {
                if (Collider2D* other = e.b.Get()) c.OnTriggerEnter2D(*other);
            });
            if (!Usable(e.a.Get()) || !Usable(e.b.Get())) continue;
            SendToParty(*b, [&](Component& c) {
                if (Collider2D* other = e.a.Get()) c.OnTriggerEnter2D(*other);
            });
            continue;
        }
        Collision2D toA;
        toA.collider = b;
        toA.otherCollider = a;
        toA.rigidbody = b->attachedRigidbody();
        toA.gameObject = &b->gameObject();
        toA.point = e.point;
        toA.normal = -e.normal;
        toA.relativeVelocity = e.velocityB - e.velocityA;
        toA.contactCount = e.pointCount;
        SendToParty(*a, [&](Component& c) { c.OnCollisionEnter2D(toA); });
        a = e.a.Get();
        b = e.b.Get();
        if (!Usable(a) || !Usable(b)) continue;
        Collision2D toB = toA;
        toB.collider = a;
        toB.otherCollider = b;
        toB.rigidbody = a->attachedRigidbody();
        toB.gameObject = &a->gameObject();
        toB.normal = e.normal;
        toB.relativeVelocity = e.velocityA - e.velocityB;
        SendToParty(*b, [&](Component& c) { c.OnCollisionEnter2D(toB); });
    }
    delivering_.clear();
}

void PhysicsWorld::SyncBack() {
    if (movingStale_) {
        moving_.clear();
        for (Rigidbody2D* rb : bodies_) {
            b2Body* body = rb->body();
            if (body && body->IsEnabled() && body->GetType() != b2_staticBody) moving_.push_back(rb);
        }
        movingStale_ = false;
    }
    // Code that moved a transform during the deliveries wins over the body (an untouched body
    // is in sync).
    pulling_.clear();
    for (Rigidbody2D* rb : moving_) {
        const b2Body* body = rb->body();
        if (body->IsAwake() && body->IsEnabled() &&
            (!rb->touched || rb->transform().version() == rb->syncedVersion))
            pulling_.push_back(rb);
    }
    // A second round mends bodies nested under other bodies, whose transforms moved with the parent.
    for (int round = 0; round < 3; ++round) {
        const uint64_t moves = bodyMoves_;
        for (Rigidbody2D* rb : pulling_) {
            if (round > 0 && rb->transform().version() == rb->syncedVersion) continue;
            rb->PullPose();
        }
        if (bodyMoves_ == moves) break;
    }
}

void PhysicsWorld::SetIgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto key = PairKey(a->InstanceId(), b->InstanceId());
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
    // Existing contacts are filtered again at the next step.
    if (a->fixture()) a->fixture()->Refilter();
    if (b->fixture()) b->fixture()->Refilter();
}

bool PhysicsWorld::IsIgnored(uint64_t a, uint64_t b) const {
    return ignored_.count(PairKey(a, b)) > 0;
}

namespace {
class RayCollector : public b2RayCastCallback {
  public:
    RayCollector(std::vector<PhysicsWorld::RayHit>& out, int mask) : hits(out), layerMask(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!Usable(c) || !(layerMask & (1 << (c->gameObject().layer() & 31)))) return -1.0f;
        hits.push_back({f, {p.x, p.y}, {n.x, n.y}, fraction});
        return 1.0f;  // keep going: every crossing is wanted
    }
    std::vector<PhysicsWorld::RayHit>& hits;
    int layerMask;
};

class PointCollector : public b2QueryCallback {
  public:
    PointCollector(std::vector<PhysicsWorld::RayHit>& out, b2Vec2 p, b2Vec2 n, int mask)
        : hits(out), point(p), normal(n), layerMask(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!Usable(c) || !(layerMask & (1 << (c->gameObject().layer() & 31)))) return true;
        if (!f->TestPoint(point)) return true;
        for (auto& h : hits)
            if (h.fixture == f) return true;
        hits.push_back({f, {point.x, point.y}, {normal.x, normal.y}, 0.0f});
        return true;
    }
    std::vector<PhysicsWorld::RayHit>& hits;
    b2Vec2 point, normal;
    int layerMask;
};
}  // namespace

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* results, int capacity,
                          int layerMask) {
    if (!results || capacity <= 0) return 0;
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance >= 0)) return 0;
    // Box2D needs a finite ray; nothing in a level lies this far away.
    distance = std::min(distance, 1.0e5f);
    rayScratch_.clear();
    b2Vec2 p1{origin.x, origin.y};
    b2Vec2 p2{origin.x + dir.x * distance, origin.y + dir.y * distance};
    if (distance > 0) {
        RayCollector rays(rayScratch_, layerMask);
        world_->RayCast(&rays, p1, p2);
    }
    if (Physics2D::queriesStartInColliders) {
        PointCollector inside(rayScratch_, p1, {-dir.x, -dir.y}, layerMask);
        b2AABB box;
        box.lowerBound = p1 - b2Vec2{1e-4f, 1e-4f};
        box.upperBound = p1 + b2Vec2{1e-4f, 1e-4f};
        world_->QueryAABB(&inside, box);
    }
    // Nearest first; equal distances keep Box2D's order, which is repeatable.
    std::stable_sort(rayScratch_.begin(), rayScratch_.end(),
                     [](const RayHit& x, const RayHit& y) { return x.fraction < y.fraction; });
    int n = std::min(capacity, static_cast<int>(rayScratch_.size()));
    for (int i = 0; i < n; ++i) {
        const RayHit& h = rayScratch_[static_cast<size_t>(i)];
        RaycastHit2D& r = results[i];
        r.collider = ColliderOf(static_cast<b2Fixture*>(h.fixture));
        r.rigidbody = r.collider->attachedRigidbody();
        r.point = h.point;
        r.normal = h.normal;
        r.fraction = h.fraction;
        r.distance = h.fraction * distance;
    }
    return n;
}

}  // namespace wf
