#pragma once
// The tutorial maps table.

#include <vector>

#include "level/config/TutorialMapLevel.h"

namespace wf {

struct TutorialConfig {
    std::vector<TutorialMapLevel> ListTutorialMapLevel;

    // The tutorial of a sub-level, or nullptr. Valid while the table is unchanged.
    const TutorialMapLevel* Find(int level, int subLevel) const;
};

template <>
struct FieldCodec<TutorialConfig> {
    static bool Read(const nlohmann::json& j, TutorialConfig& out, FieldContext& ctx);
};

}  // namespace wf
