#pragma once
// Named sorting layers in drawing order. "Default" always exists; the starting list is
// "Background", "Default", "Foreground", "Effect".

#include <string>
#include <string_view>
#include <vector>

namespace wf {

class SortingLayers {
  public:
    // Replaces the list (drawn first to last); "Default" is appended when missing.
    static void Define(std::vector<std::string> names);
    // The layer's place in drawing order; an unknown name warns once and sorts as "Default".
    static int Order(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace wf
