/*
 * Gives the place where a cat should stand, even when its slot is missing.
 */
#include "level/finale/CatShape.h"

namespace wf {

Vec3 CatShape::SlotPosition(int i) const {
    if (i >= 0 && i < SlotCount())
        if (Transform* slot = listTrans[static_cast<size_t>(i)].Get()) return slot->position();
    return transform().position();
}

}  // namespace wf
