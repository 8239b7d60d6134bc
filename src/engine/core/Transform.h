#pragma once
// Position, rotation and scale of a GameObject, local to its parent.
// Rotation is an angle about z plus an optional half-turn about y, which faces a picture the
// other way (euler y of 180). World values are cached and recomputed when something above changes.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wf {

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a slash-separated path of child names ("Renderer/RootCatch").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p);
    Vec3 position() const;
    void SetPosition(Vec3 p);

    // Angle about z in degrees, local and world.
    float localRotationZ() const { return localAngle_; }
    void SetLocalRotationZ(float degrees);
    float rotationZ() const;
    void SetRotationZ(float degrees);
    // Whether the picture faces the other way (half-turn about y), local and world.
    bool localFlipped() const { return localYaw_; }
    void SetLocalFlipped(bool flipped);
    bool flipped() const;

    // Euler angles as (0, 0 or 180, z in [0, 360)); x is ignored when set, y picks the facing.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 euler);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 euler);
    // Resets rotation to none (angle 0, not flipped).
    void ResetRotation() { SetLocalEulerAngles({0, 0, 0}); }

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    // The xy of TransformPoint for n points at once.
    void TransformPoints(const Vec2* local, Vec2* world, int n) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 localDir) const;
    Vec3 right() const { return TransformDirection({1, 0, 0}).Normalized(); }
    Vec3 up() const { return TransformDirection({0, 1, 0}).Normalized(); }

    // Engine side: physics watches the transforms of its bodies and colliders. A watcher hears at
    // once of every change of the watched transform's world pose, by code or by a parent.
    class Watcher {
      public:
        virtual void OnTransformMoved() = 0;

      protected:
        ~Watcher() = default;

      private:
        friend class Transform;
        Watcher* nextWatcher_ = nullptr;
    };
    void AddWatcher(Watcher* watcher);
    void RemoveWatcher(Watcher* watcher);
    // Bumped whenever the world transform of a watched transform changes, by code or by a parent.
    uint32_t version() const { return version_; }

    // Engine side: the world matrix without its translation (turn, scale and flips together), as
    // x' = a x + c y, y' = b x + d y.
    struct Linear {
        float a, b, c, d;
        bool operator==(const Linear&) const = default;
    };
    Linear worldLinear() const {
        UpdateWorld();
        return {world_.a, world_.b, world_.c, world_.d};
    }

    // Engine side: called by physics to write a body's pose; the body itself (self) is not told.
    void SetWorldPose(Vec2 position, float degrees, const Watcher* self, uint32_t* versionOut);

private:
    friend class GameObject;
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Vec2 ApplyDir(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
    };
    // Marks this transform and everything below it as moved, telling their watchers (except quiet).
    void MarkDirty(const Watcher* quiet = nullptr) {
        dirty_ = true;
        ++version_;
        // Most marks (a rope link writing its own pose) have no one else to tell.
        if ((watchers_ && (watchers_ != quiet || watchers_->nextWatcher_)) || !children_.empty())
            TellWatchersAndChildren(quiet);
    }
    void TellWatchersAndChildren(const Watcher* quiet);
    void MarkChildrenDirty();
    void UpdateWorld() const;
    // The inverse of the world matrix, kept until the world changes: every moving body under a
    // parent writes its pose through its parent's.
    const Affine& WorldInverse() const;
    Affine LocalMatrix() const;
    void RemoveFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    float localAngle_ = 0;
    bool localYaw_ = false;
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 1;
    Watcher* watchers_ = nullptr;
    // Something at or below here is (or was) watched. Below a transform already marked moved and
    // without watchers, nothing needs telling again.
    bool watchedBelow_ = false;

    mutable bool dirty_ = true;
    mutable Affine world_{};
    mutable Affine worldInverse_{};
    mutable bool inverseStale_ = true;
    mutable float worldZ_ = 0;
    mutable float worldAngle_ = 0;
    mutable bool worldYaw_ = false;
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace wf
