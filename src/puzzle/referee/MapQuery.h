#pragma once
// Components under a map that are switched on relative to the map itself. A map is built while
// it is inactive, so "active" here ignores the map's own switch and those above it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {

namespace detail {
template <class T>
void CollectActiveUnder(const GameObject& g, const GameObject& map, std::vector<T*>& out) {
    if ((&g != &map && !g.activeSelf()) || g.IsDestroying()) return;
    for (const auto& c : g.components())
        if (auto* t = ComponentCast<T>(c.get()); t && t->enabled()) out.push_back(t);
    for (const Transform* child : g.transform().children()) CollectActiveUnder(child->gameObject(), map, out);
}
}  // namespace detail

template <class T>
std::vector<T*> ActiveComponentsUnder(const GameObject& map) {
    std::vector<T*> out;
    detail::CollectActiveUnder(map, map, out);
    return out;
}

}  // namespace wf
