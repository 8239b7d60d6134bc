#pragma once
// The cat pool of the finale: cat templates by kind.

#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/TemplateLibrary.h"
// Header-only enumerations of the puzzle pieces; no link to the puzzle library.
#include "puzzle/objects/ObjectType.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

struct CatDefine {
    ObjectType Type = ObjectType::None;
    SpecificName Name = SpecificName::None;
    TemplateRef CatTrans;
};

struct PoolOfCat {
    std::vector<CatDefine> ListCat;

    // The kind of an entry drawn uniformly with the shared generator; None (with an error line)
    // when the pool is empty.
    SpecificName GetRandomCatName() const;
    // The template of the first cat of that kind; the first entry's (with an error line) when
    // there is none; nullptr when the pool is empty. Valid while the table is unchanged.
    const TemplateRef* GetCatByName(SpecificName name) const;
};

template <>
struct FieldCodec<CatDefine> {
    static bool Read(const nlohmann::json& j, CatDefine& out, FieldContext& ctx);
};
template <>
struct FieldCodec<PoolOfCat> {
    static bool Read(const nlohmann::json& j, PoolOfCat& out, FieldContext& ctx);
};

}  // namespace wf
