/*
 * Finds reward boosters by id or at random in a list read from JSON. The lookups return pointers
 * into the list, and null means nothing was found.
 */
#include "level/config/RacingSkillConfig.h"

#include "engine/core/Random.h"
#include "level/config/TableJson.h"

namespace wf {

// Compares ids exactly, so a different letter case does not match; the first of several equal ids
// wins.
const SkillInfor* RacingSkillConfig::FindById(std::string_view id) const {
    for (const SkillInfor& s : ListSkillInfors)
        if (s.Id == id) return &s;
    return nullptr;
}

// These three share one search and return the whole entry; despite its name,
// AddSkillInforBySkillId changes nothing.
const SkillInfor* RacingSkillConfig::GetAvartarInforBySkillId(std::string_view id) const { return FindById(id); }
const SkillInfor* RacingSkillConfig::AddSkillInforBySkillId(std::string_view id) const { return FindById(id); }
const SkillInfor* RacingSkillConfig::GetNameInforBySkillId(std::string_view id) const { return FindById(id); }

// Equal chances per entry, so a skill listed twice comes up twice as often.
const SkillInfor* RacingSkillConfig::GetRandomAvartarSkillInfor() const {
    if (ListSkillInfors.empty()) return nullptr;
    return &ListSkillInfors[static_cast<size_t>(Random::Range(0, static_cast<int>(ListSkillInfors.size())))];
}

bool FieldCodec<SkillInfor>::Read(const nlohmann::json& j, SkillInfor& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    // Skill, Id and SkillSprite are each read whatever happened to the one before.
    bool ok = TableJson::Member(j, "Skill", out.Skill, ctx);
    ok = TableJson::Member(j, "Id", out.Id, ctx) && ok;
    return TableJson::Member(j, "SkillSprite", out.SkillSprite, ctx) && ok;
}

bool FieldCodec<RacingSkillConfig>::Read(const nlohmann::json& j, RacingSkillConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "ListSkillInfors", out.ListSkillInfors, ctx);
}

}  // namespace wf
