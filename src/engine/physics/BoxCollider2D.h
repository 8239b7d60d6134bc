#pragma once
// A box collider: size and offset in the object's local coordinates, scaled by the transform.

#include "engine/physics/Collider2D.h"

namespace wf {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

  protected:
    void LocalCorners(Vec2 out[4]) const override;
};

}  // namespace wf
