/*
 * Looks up cats in a flat list and reads that list from JSON; both lookups log an error when they
 * have to fall back.
 */
#include "level/config/PoolOfCat.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/config/TableJson.h"

namespace wf {

// A kind listed several times is drawn more often: two entries out of four give it half the draws.
SpecificName PoolOfCat::GetRandomCatName() const {
    if (ListCat.empty()) {
        Log::Error("[Error] This should not happen");
        return SpecificName::None;
    }
    return ListCat[static_cast<size_t>(Random::Range(0, static_cast<int>(ListCat.size())))].Name;
}

// Entries whose Type is not Cat are skipped in the search, but the fallback takes the first entry
// whatever its Type.
const TemplateRef* PoolOfCat::GetCatByName(SpecificName name) const {
    for (const CatDefine& c : ListCat)
        if (c.Type == ObjectType::Cat && c.Name == name) return &c.CatTrans;
    Log::Error(Str("[Error] This should not happen, Can not find this cat:", EnumToString(name)));
    return ListCat.empty() ? nullptr : &ListCat.front().CatTrans;
}

// Reads all three members even after one fails, so each gets its check.
bool FieldCodec<CatDefine>::Read(const nlohmann::json& j, CatDefine& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    bool ok = TableJson::Member(j, "Type", out.Type, ctx);
    ok = TableJson::Member(j, "Name", out.Name, ctx) && ok;
    return TableJson::Member(j, "CatTrans", out.CatTrans, ctx) && ok;
}

bool FieldCodec<PoolOfCat>::Read(const nlohmann::json& j, PoolOfCat& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "ListCat", out.ListCat, ctx);
}

}  // namespace wf
