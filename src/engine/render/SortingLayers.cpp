/*
 * Keeps one process-wide list of layer names, in which a name's index is its drawing order. Define
 * swaps the whole list, so an index obtained earlier may stand for another layer afterwards.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace wf {
namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Effect"};
    return names;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    List() = std::move(names);
}

int SortingLayers::Order(std::string_view name) {
    auto& list = List();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning(Str("Unknown sorting layer \"", name, "\"; drawn as \"Default\""));
    // Both the starting list and Define keep "Default" present, so this second call finds it and
    // the recursion ends there.
    return Order("Default");
}

bool SortingLayers::Exists(std::string_view name) {
    auto& list = List();
    return std::find(list.begin(), list.end(), name) != list.end();
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

}  // namespace wf
