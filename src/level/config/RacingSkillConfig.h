#pragma once
// The race's reward boosters: which kind each grants, its name and picture.

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "framework/core/Skill.h"

namespace wf {

struct SkillInfor {
    wf::Skill Skill = wf::Skill::NONE;
    std::string Id;           // display name and key
    std::string SkillSprite;  // resource path of the picture
};

struct RacingSkillConfig {
    std::vector<SkillInfor> ListSkillInfors;

    // Each: the first entry with that id, or nullptr (the race asks for the picture, the kind to
    // grant and the name through one each). Valid while the table is unchanged.
    const SkillInfor* GetAvartarInforBySkillId(std::string_view id) const;
    const SkillInfor* AddSkillInforBySkillId(std::string_view id) const;
    const SkillInfor* GetNameInforBySkillId(std::string_view id) const;
    // An entry drawn uniformly with the shared generator; nullptr when the table is empty.
    const SkillInfor* GetRandomAvartarSkillInfor() const;

private:
    const SkillInfor* FindById(std::string_view id) const;
};

template <>
struct FieldCodec<SkillInfor> {
    static bool Read(const nlohmann::json& j, SkillInfor& out, FieldContext& ctx);
};
template <>
struct FieldCodec<RacingSkillConfig> {
    static bool Read(const nlohmann::json& j, RacingSkillConfig& out, FieldContext& ctx);
};

}  // namespace wf
