/*
 * Keeps a transform's local position, angle, flip and scale as the source of truth and derives
 * cached world values on demand. Setters change local fields and call MarkDirty, which passes down
 * to children and tells watchers at once; world readers go through UpdateWorld, which rebuilds
 * stale ancestors first. World-space setters turn their argument into local values through the
 * parent's world state. Parent and child links are raw pointers, kept in step on both sides by
 * SetParent and RemoveFromParent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace wf {

// The product applies o first and then this one, so a parent's world matrix goes on the left of
// the child's local one.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    float det = a * d - b * c;
    Affine r;
    if (std::fabs(det) < 1e-12f) {
        r.a = r.d = 0;  // a zero-scaled parent maps everything to its origin
        r.tx = -tx;
        r.ty = -ty;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    float rad = localAngle_ * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    if (localYaw_) {  // the half-turn about y mirrors x after the rotation
        m.a = -m.a;
        m.c = -m.c;
    }
    m.tx = localPos_.x;
    m.ty = localPos_.y;
    return m;
}

void Transform::UpdateWorld() const {
    // Stopping here relies on a clean transform having clean ancestors, which holds because a mark
    // on an ancestor is passed down to it.
    if (!dirty_) return;
    Affine local = LocalMatrix();
    if (parent_) {
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        worldZ_ = parent_->worldZ_ + localPos_.z;
        float p = parent_->worldAngle_;
        // A local flip reverses the sense of the parent's turn: under a parent at 30, a flipped
        // child at local 50 has world angle 20, an unflipped one 80.
        worldAngle_ = localYaw_ ? localAngle_ - p : p + localAngle_;
        worldYaw_ = parent_->worldYaw_ != localYaw_;
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    } else {
        world_ = local;
        worldZ_ = localPos_.z;
        worldAngle_ = localAngle_;
        worldYaw_ = localYaw_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    inverseStale_ = true;
}

const Transform::Affine& Transform::WorldInverse() const {
    UpdateWorld();
    if (inverseStale_) {
        worldInverse_ = world_.Inverse();
        inverseStale_ = false;
    }
    return worldInverse_;
}

void Transform::TellWatchersAndChildren(const Watcher* quiet) {
    // The link is read after the call, so OnTransformMoved must not remove its own watcher:
    // RemoveWatcher clears the link and the rest of the list would go untold.
    for (Watcher* w = watchers_; w; w = w->nextWatcher_)
        if (w != quiet) w->OnTransformMoved();
    if (!children_.empty()) MarkChildrenDirty();
}

void Transform::MarkChildrenDirty() {
    // A transform already marked has its whole subtree marked (a reader rebuilds the ancestors
    // first), so the walk goes on below it only for the watchers there.
    for (Transform* c : children_)
        if (!c->dirty_ || c->watchedBelow_) c->MarkDirty();
}

void Transform::AddWatcher(Watcher* watcher) {
    // The watcher carries the list link itself, so it can be on one transform's list at a time.
    watcher->nextWatcher_ = watchers_;
    watchers_ = watcher;
    // The climb can stop at the first flagged ancestor because everything above a flagged
    // transform is flagged too; SetParent keeps that true.
    for (Transform* t = this; t && !t->watchedBelow_; t = t->parent_) t->watchedBelow_ = true;
}

// watchedBelow_ stays set here and on the ancestors, which costs some extra walking but misses no
// one. A watcher that is not on the list is left alone.
void Transform::RemoveWatcher(Watcher* watcher) {
    for (Watcher** w = &watchers_; *w; w = &(*w)->nextWatcher_)
        if (*w == watcher) {
            *w = watcher->nextWatcher_;
            watcher->nextWatcher_ = nullptr;
            return;
        }
}

Vec3 Transform::position() const {
    UpdateWorld();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetLocalPosition(Vec3 p) {
    localPos_ = p;
    MarkDirty();
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 l = parent_->WorldInverse().Apply(p.xy());
    // WorldInverse has just refreshed the parent, so its worldZ_ can be read directly.
    SetLocalPosition({l.x, l.y, p.z - parent_->worldZ_});
}

void Transform::SetLocalRotationZ(float degrees) {
    localAngle_ = degrees;
    MarkDirty();
}

float Transform::rotationZ() const {
    UpdateWorld();
    return worldAngle_;
}

void Transform::SetRotationZ(float degrees) {
    float p = parent_ ? parent_->rotationZ() : 0.0f;
    // Solves UpdateWorld's angle rule for the local angle: flipped under a parent at 30, a world
    // angle of 20 needs local 50.
    SetLocalRotationZ(localYaw_ ? degrees + p : degrees - p);
}

void Transform::SetLocalFlipped(bool flipped) {
    localYaw_ = flipped;
    MarkDirty();
}

bool Transform::flipped() const {
    UpdateWorld();
    return worldYaw_;
}

Vec3 Transform::eulerAngles() const {
    UpdateWorld();
    return {0, worldYaw_ ? 180.0f : 0.0f, Repeat360(worldAngle_)};
}

void Transform::SetEulerAngles(Vec3 euler) {
    // A y strictly between 90 and 270 after wrapping counts as flipped, so 180 and -180 do and 90
    // does not.
    bool yaw = std::fabs(Repeat360(euler.y) - 180.0f) < 90.0f;
    bool parentYaw = parent_ ? parent_->flipped() : false;
    localYaw_ = yaw != parentYaw;
    float p = parent_ ? parent_->rotationZ() : 0.0f;
    localAngle_ = localYaw_ ? euler.z + p : euler.z - p;
    MarkDirty();
}

Vec3 Transform::localEulerAngles() const { return {0, localYaw_ ? 180.0f : 0.0f, Repeat360(localAngle_)}; }

void Transform::SetLocalEulerAngles(Vec3 euler) {
    localYaw_ = std::fabs(Repeat360(euler.y) - 180.0f) < 90.0f;
    localAngle_ = euler.z;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    Vec2 w = world_.Apply(local.xy());
    return {w.x, w.y, worldZ_ + local.z * worldScale_.z};
}

void Transform::TransformPoints(const Vec2* local, Vec2* world, int n) const {
    UpdateWorld();
    for (int i = 0; i < n; ++i) world[i] = world_.Apply(local[i]);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 l = WorldInverse().Apply(world.xy());
    // A z scale of zero would mean dividing by zero; 1 is used instead, and the depth difference
    // comes back as it is.
    float sz = worldScale_.z != 0 ? worldScale_.z : 1.0f;
    return {l.x, l.y, (world.z - worldZ_) / sz};
}

Vec3 Transform::TransformDirection(Vec3 localDir) const {
    // Directions turn with the rotation only, as the engines we mimic do.
    UpdateWorld();
    float rad = worldAngle_ * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 r{cs * localDir.x - sn * localDir.y, sn * localDir.x + cs * localDir.y};
    // Mirrored after the turn, the same order as in LocalMatrix: at 30 degrees and flipped, (1, 0)
    // becomes about (-0.87, 0.5).
    if (worldYaw_) r.x = -r.x;
    return {r.x, r.y, localDir.z};
}

void Transform::SetWorldPose(Vec2 pos, float degrees, const Watcher* self, uint32_t* versionOut) {
    // Runs for every moving body at every physics step: one dirty mark, and no world matrix
    // rebuilt here (the next reader rebuilds it). Depth is kept as it is.
    if (parent_) {
        Vec2 l = parent_->WorldInverse().Apply(pos);
        localPos_.x = l.x;
        localPos_.y = l.y;
        float p = parent_->worldAngle_;
        localAngle_ = localYaw_ ? degrees + p : degrees - p;
    } else {
        localPos_.x = pos.x;
        localPos_.y = pos.y;
        localAngle_ = degrees;
    }
    MarkDirty(self);
    // Read after the mark, so the caller's number already includes this write and a later
    // difference means another change.
    if (versionOut) *versionOut = version_;
}

void Transform::RemoveFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    Vec3 wp, we, ws;
    if (worldPositionStays) {
        wp = position();
        we = eulerAngles();
        ws = lossyScale();
    }
    // Taken before the link changes, since the new parent may alter it; OnParentChanged is handed
    // the old state.
    bool wasActive = gameObject().activeInHierarchy();
    RemoveFromParent();
    parent_ = parent;
    if (parent) {
        if (parent->children_.empty()) parent->children_.reserve(4);  // one allocation for most parents
        parent->children_.push_back(this);
        if (watchedBelow_)
            for (Transform* t = parent; t && !t->watchedBelow_; t = t->parent_) t->watchedBelow_ = true;
    }
    if (worldPositionStays) {
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // Under a zero parent scale no local value can restore the world one, so the world value
        // itself becomes the local scale; otherwise world 6 under parent 2 gives 3.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        MarkDirty();
        SetEulerAngles(we);
        SetPosition(wp);
    } else {
        MarkDirty();
    }
    gameObject().OnParentChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // Each round consumes one part: empty parts and "." are skipped, ".." climbs, and an empty
    // path returns this transform. Among children of the same name the first is taken, with no
    // going back to try the others.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = cur->parent_;
        } else {
            for (Transform* c : cur->children_)
                if (c->gameObject().name() == part) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after this one is taken out: moving A in A, B, C to 2 gives B, C,
    // A. SetAsLastSibling passes 3 there, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace wf
