#include "level/catalogue/LevelConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/config/TableJson.h"

namespace wf {

namespace {
// Past the last level the game goes on with random levels. The first 20 are the gentle ones and
// the last one is never drawn; a catalogue too short for that draws from every level but the last.
int RandomLevelPastTheEnd(int maxLevel) {
    constexpr int firstHardLevel = 20;
    if (maxLevel > firstHardLevel) return Random::Range(firstHardLevel, maxLevel);
    if (maxLevel > 1) return Random::Range(1, maxLevel);
    return 1;
}
}  // namespace

const LevelDatasConfig* LevelConfig::GetLevelConfig(int _level) const {
    if (LevelDatasConfigs.empty()) {
        Log::Error(Str("--> Can not find this level: ", _level, ", the level catalogue is empty"));
        return nullptr;
    }
    if (_level > MaxLevel()) {
        _level = RandomLevelPastTheEnd(MaxLevel());
        Log::Info(Str("----> Level is max, get random level: ", _level));
    }
    for (const LevelDatasConfig& level : LevelDatasConfigs)
        if (level.Level == _level) return &level;
    Log::Info(Str("--> Can not find this level: ", _level, ", return level 1"));
    return &LevelDatasConfigs.front();
}

void LevelConfig::RebuildFromSheet(const std::vector<MapDataConfigParse>& rows) {
    LevelDatasConfigs.clear();
    LevelDatasConfig* group = nullptr;
    int groupLevel = 0;
    int k = 0;
    for (const MapDataConfigParse& row : rows) {
        // The first row always opens a group, even a row of level 0.
        if (!group || row.Level != groupLevel) {
            if (group && !group->LevelDataConfigs.empty()) group->LevelDataConfigs.back().IsEnd = true;
            k = 0;
            group = &LevelDatasConfigs.emplace_back();
            group->Level = row.Level;
            groupLevel = row.Level;
        }
        MapDataConfig map;
        map.MapName = Str("Level", groupLevel, "s", k);
        map.IsHard = row.IsHard;
        map.IsSpecial = row.IsSpecial;
        map.Timer = row.Timer;
        map.UnlockBOB = row.UnlockBOB;
        map.UnlockCAGE = row.UnlockCAGE;
        map.UnlockHINT = row.UnlockHINT;
        map.LinkMap = row.LinkMap;
        map.Map = row.Map;
        map.ShapeType = row.ShapeType;
        map.IsLevelOnline = true;
        group->LevelDataConfigs.push_back(std::move(map));
        ++k;
    }
    if (group && !group->LevelDataConfigs.empty()) group->LevelDataConfigs.back().IsEnd = true;
}

std::string LevelConfig::DiagramPath(const MapDataConfig& map) { return Str(DiagramFolder, map.MapName); }

bool FieldCodec<LevelConfig>::Read(const nlohmann::json& j, LevelConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "LevelDatasConfigs", out.LevelDatasConfigs, ctx);
}

}  // namespace wf
