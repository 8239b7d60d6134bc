/*
 * Start puts the piece on one axis, zeroes its other two local coordinates, then records the
 * sprite's bounds.
 */
#include "gameplay/scenery/Border.h"

#include "engine/core/Transform.h"

namespace wf {

void Border::Start() {
    float at = DefaultPosition + Offset;
    transform().SetLocalPosition(IsVertical ? Vec3{0, at, 0} : Vec3{at, 0, 0});
    if (!MySprite) MySprite.Reset(GetComponent<SpriteRenderer>());
    if (SpriteRenderer* sprite = MySprite.Get()) MyBounds = sprite->bounds();
}

}  // namespace wf
