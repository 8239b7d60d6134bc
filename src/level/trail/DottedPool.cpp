/*
 * Lends dots from the front of a free list and takes them back at its end, building one only when
 * the list is empty. A lent dot is off the list, so it is reused only after ReturnDot.
 */
#include "level/trail/DottedPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {

GameObject* DottedPool::GetDot() {
    // Free dots destroyed from outside (a scene tear-down) read as empty handles: drop them.
    std::erase_if(lisPRefabs, [](const Handle<GameObject>& h) { return !h.Get(); });
    // A new dot passes through the list like a returned one. Returned dots have scale 0, so the
    // caller must set the scale.
    if (lisPRefabs.empty()) {
        GameObject* dot = PreFabs.Instantiate(&transform());
        if (!dot) return nullptr;
        ++created_;
        dot->transform().SetLocalPosition({0, 0, 0});
        dot->transform().SetLocalScale({1, 1, 1});
        dot->SetName("dot");
        dot->SetActive(false);
        tempGo.Reset(dot);
        lisPRefabs.emplace_back(dot);
    }
    GameObject* dot = lisPRefabs.front().Get();
    lisPRefabs.erase(lisPRefabs.begin());
    return dot;
}

void DottedPool::ReturnDot(GameObject* dot) {
    if (!dot) return;
    dot->SetActive(false);
    dot->transform().SetParent(&transform(), true);
    dot->transform().SetLocalPosition({0, 0, 0});
    dot->transform().SetLocalScale({0, 0, 0});
    lisPRefabs.emplace_back(dot);
}

}  // namespace wf
