#pragma once
// The story chapters table.

#include <vector>

#include "level/config/StoryChapter.h"

namespace wf {

struct StoryConfig {
    std::vector<StoryChapter> ListStoryChapter;

    // The chapter of a won sub-level, or nullptr. Valid while the table is unchanged.
    const StoryChapter* Find(int level, int subLevel) const;
};

template <>
struct FieldCodec<StoryConfig> {
    static bool Read(const nlohmann::json& j, StoryConfig& out, FieldContext& ctx);
};

}  // namespace wf
