/*
 * Finds story chapters by level and sub-level, and describes how a chapter is read from JSON and
 * from a sheet.
 */
#include "level/config/StoryConfig.h"

#include "level/config/TableJson.h"

namespace wf {

// Both numbers must match; if two chapters share them, the one earlier in the list is returned.
const StoryChapter* StoryConfig::Find(int level, int subLevel) const {
    for (const StoryChapter& c : ListStoryChapter)
        if (c.Level == level && c.SubLevel == subLevel) return &c;
    return nullptr;
}

bool FieldCodec<StoryChapter>::Read(const nlohmann::json& j, StoryChapter& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    bool ok = TableJson::Member(j, "Level", out.Level, ctx);
    ok = TableJson::Member(j, "SubLevel", out.SubLevel, ctx) && ok;
    ok = TableJson::Member(j, "Id", out.Id, ctx) && ok;
    // Only the JSON form carries the picture path.
    ok = TableJson::Member(j, "ImgStory", out.ImgStory, ctx) && ok;
    return ok;
}

const CsvMemberList<StoryChapter>& CsvColumns<StoryChapter>::Members() {
    using R = StoryChapter;
    // ImgStory is left out because ApplyStoryRows derives it from the Id. The list is built once,
    // on first use, and C++ guarantees this even when several threads ask at once.
    static const CsvMemberList<R> members = {CsvMember<R>::Of("Level", &R::Level),
                                             CsvMember<R>::Of("SubLevel", &R::SubLevel), CsvMember<R>::Of("Id", &R::Id)};
    return members;
}

bool FieldCodec<StoryConfig>::Read(const nlohmann::json& j, StoryConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "ListStoryChapter", out.ListStoryChapter, ctx);
}

}  // namespace wf
