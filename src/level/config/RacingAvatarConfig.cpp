/*
 * Finds race avatars by id or at random in a list read from JSON, handing out pointers into that
 * list rather than copies.
 */
#include "level/config/RacingAvatarConfig.h"

#include "engine/core/Random.h"
#include "level/config/TableJson.h"

namespace wf {

// A linear search with an exact, case-sensitive match; with duplicate ids the earlier entry wins.
const AvartarInfor* RacingAvatarConfig::GetAvartarInforById(std::string_view id) const {
    for (const AvartarInfor& a : ListAvartarInfors)
        if (a.Id == id) return &a;
    return nullptr;
}

// The empty check comes first because there would be no element to point to.
const AvartarInfor* RacingAvatarConfig::GetRandomAvartarInfor() const {
    if (ListAvartarInfors.empty()) return nullptr;
    return &ListAvartarInfors[static_cast<size_t>(Random::Range(0, static_cast<int>(ListAvartarInfors.size())))];
}

bool FieldCodec<AvartarInfor>::Read(const nlohmann::json& j, AvartarInfor& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    // The result is kept in ok so that AvtSprite is read even when Id fails.
    bool ok = TableJson::Member(j, "Id", out.Id, ctx);
    return TableJson::Member(j, "AvtSprite", out.AvtSprite, ctx) && ok;
}

bool FieldCodec<RacingAvatarConfig>::Read(const nlohmann::json& j, RacingAvatarConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "ListAvartarInfors", out.ListAvartarInfors, ctx);
}

}  // namespace wf
