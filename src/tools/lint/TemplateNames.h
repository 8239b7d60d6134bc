#pragma once
// The names a diagram's "prefab" can use: the template files under assets/Prefabs/.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace wf {

class TemplateNames {
public:
    // File names without ".json" of every template below prefabsDir; nullopt when the folder
    // does not exist (the names cannot be checked then).
    static std::optional<std::set<std::string>> Read(const std::filesystem::path& prefabsDir);
};

}  // namespace wf
