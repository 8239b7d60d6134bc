#pragma once
// The sub-levels of a level catalogue with the diagram files they name, in catalogue order:
// what verify, solve --all and the physics check go through.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wf {

struct CatalogueSubLevel {
    int level = 0;
    size_t index = 0;  // its place in the level, from 0
    std::string mapName;
    std::filesystem::path diagram;  // empty when the name would leave the content folder
    // "level 3 sub-level 1 (Level3s1)"
    std::string Label() const;
};

// content holds Config/LevelConfig.json and MapConfig/; nullopt with the reason in why when the
// catalogue cannot be read.
std::optional<std::vector<CatalogueSubLevel>> CatalogueSubLevels(const std::filesystem::path& content, std::string& why);

}  // namespace wf
