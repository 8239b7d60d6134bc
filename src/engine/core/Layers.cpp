/*
 * Keeps one table of 32 layer names, built on first use, which both lookups and Define share; a
 * slot without a name counts as undefined.
 */
#include "engine/core/Layers.h"

#include <array>

namespace wf {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

// The lowest number wins: if slots 8 and 9 carry the same name, 8 is returned.
int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

int Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return -1;
    Names()[layer] = std::move(name);
    return layer;
}

}  // namespace wf
