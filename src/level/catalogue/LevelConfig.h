#pragma once
// The level catalogue: which levels exist and what each sub-level is built from. Read-only once
// start-up has loaded it (and, with online configuration, rebuilt it from the level sheet).

#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "level/catalogue/LevelDatasConfig.h"
#include "level/catalogue/MapDataConfigParse.h"

namespace wf {

struct LevelConfig {
    std::vector<LevelDatasConfig> LevelDatasConfigs;  // in catalogue order

    // Resource folder of the level diagrams and the extension of their files.
    static constexpr std::string_view DiagramFolder = "MapConfig/";
    static constexpr std::string_view DiagramExtension = ".drawio";

    // Number of levels in the catalogue.
    int MaxLevel() const { return static_cast<int>(LevelDatasConfigs.size()); }
    // The level to play for a requested number: past the last, a random earlier level (drawn anew
    // each call); a number not in the catalogue, the first level. nullptr only when the catalogue
    // is empty. Valid while the catalogue is unchanged.
    const LevelDatasConfig* GetLevelConfig(int _level) const;
    // Replaces the levels by those of the level sheet's rows (rows of one level stand together,
    // in play order). Sub-levels are named "Level{level}s{k}" and marked online.
    void RebuildFromSheet(const std::vector<MapDataConfigParse>& rows);
    // Resource path of a sub-level's diagram, without extension: "MapConfig/" + MapName.
    static std::string DiagramPath(const MapDataConfig& map);
};

template <>
struct FieldCodec<LevelConfig> {
    static bool Read(const nlohmann::json& j, LevelConfig& out, FieldContext& ctx);
};

}  // namespace wf
