/*
 * Binds the level sheet's column names to row members, for the sheet reader to match against
 * headers.
 */
#include "level/catalogue/MapDataConfigParse.h"

namespace wf {

const CsvMemberList<MapDataConfigParse>& CsvColumns<MapDataConfigParse>::Members() {
    using R = MapDataConfigParse;
    // Built once and kept for the whole run, because the sheet reader holds pointers to these
    // entries while it fills rows.
    static const CsvMemberList<R> members = {
        CsvMember<R>::Of("Level", &R::Level),           CsvMember<R>::Of("LinkMap", &R::LinkMap),
        CsvMember<R>::Of("IsHard", &R::IsHard),         CsvMember<R>::Of("IsSpecial", &R::IsSpecial),
        CsvMember<R>::Of("Timer", &R::Timer),           CsvMember<R>::Of("UnlockBOB", &R::UnlockBOB),
        CsvMember<R>::Of("UnlockCAGE", &R::UnlockCAGE), CsvMember<R>::Of("UnlockHINT", &R::UnlockHINT),
        CsvMember<R>::Of("Map", &R::Map),               CsvMember<R>::Of("ShapeType", &R::ShapeType),
    };
    return members;
}

}  // namespace wf
