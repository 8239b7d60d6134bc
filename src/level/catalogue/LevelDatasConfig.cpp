/*
 * Looks up a level's sub-levels by index and reads a level from its JSON object, reporting failure
 * through the return value.
 */
#include "level/catalogue/LevelDatasConfig.h"

#include "engine/core/Log.h"
#include "level/config/TableJson.h"

namespace wf {

const MapDataConfig* LevelDatasConfig::GetSubLevel(int sublevel) const {
    // An empty list counts as none: there is no first sub-level to fall back on.
    if (LevelDataConfigs.empty()) {
        Log::Error("[Error] No sub level, this should not hapent");
        return nullptr;
    }
    if (sublevel >= 0 && sublevel < TotalSublevel()) return &LevelDataConfigs[static_cast<size_t>(sublevel)];
    Log::Error(Str("[Error] Can not find this sublevel [", sublevel, ", this should not hapent]"));
    return &LevelDataConfigs.front();
}

bool FieldCodec<LevelDatasConfig>::Read(const nlohmann::json& j, LevelDatasConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    bool ok = TableJson::Member(j, "Level", out.Level, ctx);
    // A missing or null list is accepted and leaves the target's list as it was. The member is
    // read before && ok, so a bad Level does not stop the list from being read.
    if (auto it = j.find("LevelDataConfigs"); it != j.end() && !it->is_null())
        ok = TableJson::Member(j, "LevelDataConfigs", out.LevelDataConfigs, ctx) && ok;
    return ok;
}

}  // namespace wf
