#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace wf {
namespace {
bool SameCorners(const Vec2 a[4], const Vec2 b[4], float eps) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a[i].x - b[i].x) > eps || std::fabs(a[i].y - b[i].y) > eps) return false;
    return true;
}
}  // namespace

Collider2D::~Collider2D() {
    LeaveCarrier();
}

void Collider2D::OnEnable() {
    Attach();
}
void Collider2D::OnDisable() {
    Detach();
}
void Collider2D::OnDestroy() {
    Detach();
}

void Collider2D::OnFixtureLost() {
    fixture_ = nullptr;
    attached_.Reset();
    LeaveCarrier();
}

void Collider2D::LeaveCarrier() {
    if (!carrier_) return;
    auto& list = carrier_->carried;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    carrier_ = nullptr;
}

void Collider2D::ComputeBodyCorners(const Vec2 local[4], Vec2 out[4]) const {
    // The body frame is that of the carrying object (position and turn, no scale); the corners
    // pass through this object's full transform, so scale, flips and child offsets all count.
    const Transform& bodyT = attached_ ? attached_->transform() : transform();
    Vec2 p;
    float a;
    Rigidbody2D::FrameOf(bodyT, p, a);
    b2Transform frame({p.x, p.y}, b2Rot(a));
    Vec2 world[4];
    transform().TransformPoints(local, world, 4);
    for (int i = 0; i < 4; ++i) {
        b2Vec2 l = b2MulT(frame, b2Vec2{world[i].x, world[i].y});
        out[i] = {l.x, l.y};
    }
}

bool Collider2D::BuildFixture() {
    b2Body* body = attached_ ? attached_->body() : ownBody_;
    if (!body) return false;
    LocalCorners(appliedLocal_);
    KeepShape();
    ComputeBodyCorners(appliedLocal_, appliedBody_);
    builtLinear_ = transform().worldLinear();
    // The four corners form a parallelogram; keep it from collapsing, which Box2D cannot take.
    b2Vec2 c =
        0.25f * (b2Vec2{appliedBody_[0].x, appliedBody_[0].y} + b2Vec2{appliedBody_[2].x, appliedBody_[2].y} +
                 b2Vec2{appliedBody_[1].x, appliedBody_[1].y} + b2Vec2{appliedBody_[3].x, appliedBody_[3].y});
    b2Vec2 u = 0.5f * b2Vec2{appliedBody_[1].x - appliedBody_[0].x, appliedBody_[1].y - appliedBody_[0].y};
    b2Vec2 v = 0.5f * b2Vec2{appliedBody_[3].x - appliedBody_[0].x, appliedBody_[3].y - appliedBody_[0].y};
    const float minHalf = b2_linearSlop;
    if (u.Length() < minHalf) u = u.Length() > 1e-9f ? (minHalf / u.Length()) * u : b2Vec2{minHalf, 0};
    if (v.Length() < minHalf) v = v.Length() > 1e-9f ? (minHalf / v.Length()) * v : b2Vec2{0, minHalf};
    if (std::fabs(b2Cross(u, v)) < minHalf * minHalf) v = (minHalf / u.Length()) * b2Vec2{-u.y, u.x};
    b2Vec2 pts[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    b2PolygonShape shape;
    shape.Set(pts, 4);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    appliedTrigger_ = isTrigger;
    appliedFriction_ = friction;
    appliedBounciness_ = bounciness;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    if (Rigidbody2D* rb = attached_.Get()) rb->RefreshMass();
    return true;
}

void Collider2D::Attach() {
    if (fixture_) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !isActiveAndEnabled()) return;
    Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>();
    if (rb && (!rb->Alive() || !rb->EnsureBody())) rb = nullptr;
    if (fixture_) return;  // a body made just now attached its colliders, this one among them
    attached_.Reset(rb);
    ownTransform_ = &transform();
    LeaveCarrier();
    if (rb && &rb->gameObject() == &gameObject()) {
        carrier_ = rb;
        rb->carried.push_back(this);
    }
    if (!rb && !ownBody_) {
        b2BodyDef def;
        Vec2 p;
        float a;
        Rigidbody2D::FrameOf(transform(), p, a);
        def.position = {p.x, p.y};
        def.angle = a;
        ownBody_ = world->world().CreateBody(&def);
    }
    if (rb && ownBody_) {
        world->world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    BuildFixture();
    checkedVersion_ = transform().version();
    world->Add(this);
}

void Collider2D::Detach() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world && worldIndex >= 0) {
        world->Remove(this);
        if (fixture_) {
            b2Body* body = fixture_->GetBody();
            body->DestroyFixture(fixture_);
            if (Rigidbody2D* rb = attached_.Get(); rb && rb->body() == body) rb->RefreshMass();
        }
        if (ownBody_) world->world().DestroyBody(ownBody_);
    }
    fixture_ = nullptr;
    ownBody_ = nullptr;
    attached_.Reset();
    LeaveCarrier();
}

void Collider2D::Refresh() {
    if (!fixture_) {
        // Lost with its body (the Rigidbody2D went): stand on whatever carries it now.
        Detach();
        Attach();
        return;
    }
    if (appliedTrigger_ != isTrigger) {
        appliedTrigger_ = isTrigger;
        fixture_->SetSensor(isTrigger);
    }
    if (appliedFriction_ != friction) {
        appliedFriction_ = friction;
        fixture_->SetFriction(friction);
    }
    if (appliedBounciness_ != bounciness) {
        appliedBounciness_ = bounciness;
        fixture_->SetRestitution(bounciness);
    }

    const uint32_t version = transform().version();
    const bool edited = ShapeEdited();
    if (!edited && version == checkedVersion_) return;
    // Unedited fields give the applied corners again.
    Vec2 local[4];
    std::copy(appliedLocal_, appliedLocal_ + 4, local);
    bool changed = false;
    if (edited) {
        LocalCorners(local);
        changed = !SameCorners(local, appliedLocal_, 0.0f);
        if (!changed) KeepShape();
    }
    if (!changed && version != checkedVersion_) {
        Rigidbody2D* rb = attached_.Get();
        // A collider on its body's own object moves with the body; only code moving the
        // transform (its scale, say) can change the shape there.
        bool moved = rb ? (&rb->gameObject() != &gameObject() || rb->pushedThisStep) : true;
        // Moved by code with its body: only a new turn, scale or flip can change the corners in
        // the body frame (a full turn more gives the same corners).
        if (moved && rb && rb == carrier_) moved = !(transform().worldLinear() == builtLinear_);
        if (moved) {
            if (ownBody_) {
                Vec2 p;
                float a;
                Rigidbody2D::FrameOf(transform(), p, a);
                ownBody_->SetTransform({p.x, p.y}, a);
            }
            Vec2 body[4];
            ComputeBodyCorners(local, body);
            changed = !SameCorners(body, appliedBody_, 1e-4f);
        }
    }
    checkedVersion_ = version;
    if (!changed) return;
    b2Body* body = fixture_->GetBody();
    body->DestroyFixture(fixture_);
    fixture_ = nullptr;
    BuildFixture();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return fixture_ && fixture_->TestPoint({point.x, point.y});
}

}  // namespace wf
