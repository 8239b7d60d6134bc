/*
 * Places the box's corners around offset: size {2, 1} at offset {0, 0} starts at {-1, -0.5}.
 */
#include "engine/physics/BoxCollider2D.h"

namespace wf {

void BoxCollider2D::LocalCorners(Vec2 out[4]) const {
    const Vec2 h = size * 0.5f;
    out[0] = offset + Vec2{-h.x, -h.y};
    out[1] = offset + Vec2{h.x, -h.y};
    out[2] = offset + Vec2{h.x, h.y};
    out[3] = offset + Vec2{-h.x, h.y};
}

}  // namespace wf
