#pragma once
// A story chapter, shown after the sub-level it belongs to is won.

#include <string>

#include "engine/core/FieldCodec.h"
#include "level/config/CsvColumns.h"

namespace wf {

struct StoryChapter {
    int Level = 0;
    int SubLevel = 0;      // from 0
    std::string Id;        // name of the chapter's picture
    std::string ImgStory;  // resource path of the picture; empty when it has none
};

template <>
struct FieldCodec<StoryChapter> {
    static bool Read(const nlohmann::json& j, StoryChapter& out, FieldContext& ctx);
};

// Sheet columns: Level, SubLevel, Id (the picture is looked up from the Id).
template <>
struct CsvColumns<StoryChapter> {
    static const CsvMemberList<StoryChapter>& Members();
};

}  // namespace wf
