/*
 * Passes a rope's cut on to the RopeManager of its parent object, if there is one.
 */
#include "puzzle/rope/RopeParent.h"

#include "engine/core/GameObject.h"
#include "puzzle/rope/RopeManager.h"

namespace wf {

void RopeParent::OnCuted() {
    GameObject* parent = gameObject().ParentObject();
    if (!parent) return;
    if (auto* manager = parent->GetComponent<RopeManager>()) manager->OnRopeCallBack(this);
}

}  // namespace wf
