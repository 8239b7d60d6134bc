#pragma once
// One level of the catalogue: its number and its sub-levels in play order.

#include <vector>

#include "engine/core/FieldCodec.h"
#include "level/catalogue/MapDataConfig.h"

namespace wf {

struct LevelDatasConfig {
    int Level = 0;
    std::vector<MapDataConfig> LevelDataConfigs;  // index = sub-level, from 0

    // Number of sub-levels.
    int TotalSublevel() const { return static_cast<int>(LevelDataConfigs.size()); }
    // The sub-level at that index; the first one (with an error line) when out of range; nullptr
    // (with an error line) when the level has none. Valid while the catalogue is unchanged.
    const MapDataConfig* GetSubLevel(int sublevel) const;
};

template <>
struct FieldCodec<LevelDatasConfig> {
    static bool Read(const nlohmann::json& j, LevelDatasConfig& out, FieldContext& ctx);
};

}  // namespace wf
