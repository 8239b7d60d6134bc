#pragma once
// A diagram object and the scene object made from it (none for links that make nothing).

#include "engine/core/Object.h"
#include "level/diagram/DiagramFile.h"

namespace wf {

class GameObject;

struct AddressLinkMetronic {
    Mxobject MxObj;
    Handle<GameObject> gameObject;
};

}  // namespace wf
