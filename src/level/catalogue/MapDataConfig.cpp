/*
 * Fills one sub-level's settings from a JSON object, matching keys to members of the same name.
 */
#include "level/catalogue/MapDataConfig.h"

#include "level/config/TableJson.h"

namespace wf {

bool FieldCodec<MapDataConfig>::Read(const nlohmann::json& j, MapDataConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    bool ok = true;
    // The read stands before && ok on purpose: the other way round, the first failure would skip
    // the remaining members. A false result can therefore come with a partly filled out.
    ok = TableJson::Member(j, "MapName", out.MapName, ctx) && ok;
    ok = TableJson::Member(j, "IsHard", out.IsHard, ctx) && ok;
    ok = TableJson::Member(j, "IsSpecial", out.IsSpecial, ctx) && ok;
    ok = TableJson::Member(j, "Timer", out.Timer, ctx) && ok;
    ok = TableJson::Member(j, "UnlockBOB", out.UnlockBOB, ctx) && ok;
    ok = TableJson::Member(j, "UnlockCAGE", out.UnlockCAGE, ctx) && ok;
    ok = TableJson::Member(j, "UnlockHINT", out.UnlockHINT, ctx) && ok;
    ok = TableJson::Member(j, "IsEnd", out.IsEnd, ctx) && ok;
    ok = TableJson::Member(j, "IsLevelOnline", out.IsLevelOnline, ctx) && ok;
    ok = TableJson::Member(j, "LinkMap", out.LinkMap, ctx) && ok;
    ok = TableJson::Member(j, "Map", out.Map, ctx) && ok;
    ok = TableJson::Member(j, "ShapeType", out.ShapeType, ctx) && ok;
    return ok;
}

}  // namespace wf
