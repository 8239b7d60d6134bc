#pragma once
// Layer names and numbers (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").

#include <string>
#include <string_view>

namespace wf {

class Layers {
public:
    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a free layer slot (8 to 31); returns its number.
    static int Define(int layer, std::string name);
};

}  // namespace wf
