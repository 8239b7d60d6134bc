#pragma once
// Components under a map that are switched on relative to the map itself. A map is built while
// it is inactive, so "active" here ignores the map's own switch and those above it.

#include <vector>

#include "engine/core/GameObject.h"

namespace wf {

template <class T>
std::vector<T*> ActiveComponentsUnder(const GameObject& map) {
    std::vector<T*> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (&g != &map && !g.activeSelf()) return;
        if (g.IsDestroying()) return;
        std::vector<T*> here;
        g.GetComponents(here);
        for (T* c : here)
            if (c->enabled()) out.push_back(c);
        for (GameObject* child : g.ChildObjects()) walk(*child);
    };
    walk(map);
    return out;
}

}  // namespace wf
