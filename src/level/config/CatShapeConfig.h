#pragma once
// The finale formations by shape.

#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/TemplateLibrary.h"
#include "level/catalogue/ShapeType.h"

namespace wf {

struct CatShapeDefine {
    wf::ShapeType ShapeType = wf::ShapeType::A_Plus;
    TemplateRef CatShape;  // template of the formation
};

struct CatShapeConfig {
    std::vector<CatShapeDefine> ListCatShapeDefine;

    // The first formation of that shape; the first entry (with an error line) when there is none;
    // nullptr when the table is empty. Valid while the table is unchanged.
    const CatShapeDefine* GetCatShapeDefineByType(wf::ShapeType shapeType) const;
};

template <>
struct FieldCodec<CatShapeDefine> {
    static bool Read(const nlohmann::json& j, CatShapeDefine& out, FieldContext& ctx);
};
template <>
struct FieldCodec<CatShapeConfig> {
    static bool Read(const nlohmann::json& j, CatShapeConfig& out, FieldContext& ctx);
};

}  // namespace wf
