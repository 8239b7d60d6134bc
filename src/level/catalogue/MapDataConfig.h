#pragma once
// One sub-level: which diagram it is built from and its settings.

#include <string>

#include "engine/core/FieldCodec.h"
#include "level/catalogue/ShapeType.h"

namespace wf {

struct MapDataConfig {
    std::string MapName;  // diagram under "MapConfig/"
    bool IsHard = false;
    bool IsSpecial = false;
    float Timer = 60;  // seconds on the level clock
    int UnlockBOB = 0;
    int UnlockCAGE = 0;
    int UnlockHINT = 0;
    bool IsEnd = false;  // last sub-level of its level
    bool IsLevelOnline = false;
    std::string LinkMap;
    std::string Map;  // background variant
    wf::ShapeType ShapeType = wf::ShapeType::None;
};

template <>
struct FieldCodec<MapDataConfig> {
    static bool Read(const nlohmann::json& j, MapDataConfig& out, FieldContext& ctx);
};

}  // namespace wf
