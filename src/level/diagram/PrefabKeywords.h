#pragma once
// What a diagram's "prefab" names besides a template: the builder's keywords and their tests.
// Some test containment, some equality; the level files rely on both.

#include <string_view>

namespace wf {

class PrefabKeywords {
public:
    static constexpr std::string_view Hook = "Hook";              // contained
    static constexpr std::string_view Moving = "moving";          // contained, beside anything else
    static constexpr std::string_view Base = "Base";              // equal
    static constexpr std::string_view BaseTarget = "BaseTarget";  // contained
    static constexpr std::string_view BaseCut = "BaseCut";        // equal
    static constexpr std::string_view Cat = "Cat";                // equal, a random plain cat
    static constexpr std::string_view SCat = "SCat";              // equal, a random special cat
    static constexpr std::string_view Drain = "Drain";            // equal, carries rope_cut

    static bool IsHook(std::string_view prefab) { return prefab.find(Hook) != std::string_view::npos; }
    static bool IsMovingLink(std::string_view prefab) { return prefab.find(Moving) != std::string_view::npos; }
    static bool IsBase(std::string_view prefab) { return prefab == Base; }
    static bool IsBaseTarget(std::string_view prefab) { return prefab.find(BaseTarget) != std::string_view::npos; }
    static bool IsBaseCut(std::string_view prefab) { return prefab == BaseCut; }
};

}  // namespace wf
