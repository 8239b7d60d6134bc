#pragma once
// A finale formation: the slots the cats walk into, in order, authored in the formation template.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"

namespace wf {

class CatShape : public Component {
public:
    // Slot points; cat i walks to slot i.
    std::vector<Handle<Transform>> listTrans;
    // Kept from the authoring tool; nothing reads them.
    TemplateRef ShapeNotePrefab;
    std::vector<Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};

    // Number of slots, missing ones included.
    int SlotCount() const { return static_cast<int>(listTrans.size()); }
    // World position of slot i; the formation's own position when the slot is missing.
    Vec3 SlotPosition(int i) const;
};

}  // namespace wf
