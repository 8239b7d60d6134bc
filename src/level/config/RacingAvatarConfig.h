#pragma once
// The race opponents' avatars.

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace wf {

struct AvartarInfor {
    std::string Id;         // "vex", "spider", "bob", "dog", ...
    std::string AvtSprite;  // resource path of the picture
};

struct RacingAvatarConfig {
    std::vector<AvartarInfor> ListAvartarInfors;

    // The first entry with that id, or nullptr. Valid while the table is unchanged.
    const AvartarInfor* GetAvartarInforById(std::string_view id) const;
    // An entry drawn uniformly with the shared generator; nullptr when the table is empty.
    const AvartarInfor* GetRandomAvartarInfor() const;
};

template <>
struct FieldCodec<AvartarInfor> {
    static bool Read(const nlohmann::json& j, AvartarInfor& out, FieldContext& ctx);
};
template <>
struct FieldCodec<RacingAvatarConfig> {
    static bool Read(const nlohmann::json& j, RacingAvatarConfig& out, FieldContext& ctx);
};

}  // namespace wf
