#pragma once
// One row of the level sheet; the member names are the sheet's column headers.

#include <string>

#include "level/catalogue/ShapeType.h"
#include "level/config/CsvColumns.h"

namespace wf {

struct MapDataConfigParse {
    int Level = 0;
    std::string LinkMap;
    bool IsHard = false;
    bool IsSpecial = false;
    float Timer = 60;
    int UnlockBOB = 0;
    int UnlockCAGE = 0;
    int UnlockHINT = 0;
    std::string Map;
    wf::ShapeType ShapeType = wf::ShapeType::None;
};

template <>
struct CsvColumns<MapDataConfigParse> {
    static const CsvMemberList<MapDataConfigParse>& Members();
};

}  // namespace wf
