#pragma once
// A box collider: size and offset in the object's local coordinates, scaled by the transform.

#include "engine/physics/Collider2D.h"

namespace wf {

class BoxCollider2D : public Collider2D {
  public:
    PhysicsSetting<Vec2> size = Vec2{1, 1};

  protected:
    void LocalCorners(Vec2 out[4]) const override;
    bool ShapeEdited() const override { return !(size == keptSize_ && offset == keptOffset_); }
    void KeepShape() override {
        keptSize_ = size;
        keptOffset_ = offset;
    }

  private:
    Vec2 keptSize_{}, keptOffset_{};
};

}  // namespace wf
