/*
 * Finds a finale formation by shape with a linear search, and reads the formation table from JSON,
 * where each entry pairs a shape with a template.
 */
#include "level/config/CatShapeConfig.h"

#include "engine/core/Log.h"
#include "level/config/TableJson.h"

namespace wf {

const CatShapeDefine* CatShapeConfig::GetCatShapeDefineByType(wf::ShapeType shapeType) const {
    for (const CatShapeDefine& d : ListCatShapeDefine)
        if (d.ShapeType == shapeType) return &d;
    Log::Error(Str("[Error] This should not happent, can not find this shape: ", EnumToString(shapeType)));
    // The fallback may have a different shape from the one asked for, so callers cannot rely on
    // its ShapeType.
    return ListCatShapeDefine.empty() ? nullptr : &ListCatShapeDefine.front();
}

bool FieldCodec<CatShapeDefine>::Read(const nlohmann::json& j, CatShapeDefine& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    bool ok = TableJson::Member(j, "ShapeType", out.ShapeType, ctx);
    // Read before && ok, so CatShape is still tried when ShapeType failed.
    return TableJson::Member(j, "CatShape", out.CatShape, ctx) && ok;
}

bool FieldCodec<CatShapeConfig>::Read(const nlohmann::json& j, CatShapeConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "ListCatShapeDefine", out.ListCatShapeDefine, ctx);
}

}  // namespace wf
