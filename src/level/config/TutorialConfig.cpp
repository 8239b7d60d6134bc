/*
 * Reads the tutorial table from JSON and finds its entries by level and sub-level. Both codecs
 * insist on an object, then read members by name.
 */
#include "level/config/TutorialConfig.h"

#include "level/config/TableJson.h"

namespace wf {

// Scans in table order, so the first of two entries with the same pair wins.
const TutorialMapLevel* TutorialConfig::Find(int level, int subLevel) const {
    for (const TutorialMapLevel& t : ListTutorialMapLevel)
        if (t.Level == level && t.SubLevel == subLevel) return &t;
    return nullptr;
}

bool FieldCodec<TutorialMapLevel>::Read(const nlohmann::json& j, TutorialMapLevel& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    bool ok = TableJson::Member(j, "Level", out.Level, ctx);
    // The read stands left of "&& ok" so that it still runs after an earlier failure, and one load
    // can report several bad members.
    ok = TableJson::Member(j, "SubLevel", out.SubLevel, ctx) && ok;
    ok = TableJson::Member(j, "Id", out.Id, ctx) && ok;
    ok = TableJson::Member(j, "TutorialPrefab", out.TutorialPrefab, ctx) && ok;
    return ok;
}

const CsvMemberList<TutorialMapLevel>& CsvColumns<TutorialMapLevel>::Members() {
    using R = TutorialMapLevel;
    static const CsvMemberList<R> members = {CsvMember<R>::Of("Level", &R::Level),
                                             CsvMember<R>::Of("SubLevel", &R::SubLevel), CsvMember<R>::Of("Id", &R::Id)};
    return members;
}

bool FieldCodec<TutorialConfig>::Read(const nlohmann::json& j, TutorialConfig& out, FieldContext& ctx) {
    if (!TableJson::ExpectObject(j, ctx)) return false;
    return TableJson::Member(j, "ListTutorialMapLevel", out.ListTutorialMapLevel, ctx);
}

}  // namespace wf
