#pragma once
// A tutorial map, shown over the given sub-level.

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/TemplateLibrary.h"
#include "level/config/CsvColumns.h"

namespace wf {

struct TutorialMapLevel {
    int Level = 0;
    int SubLevel = 0;
    std::string Id;              // name of the tutorial template
    TemplateRef TutorialPrefab;  // empty when it has none
};

template <>
struct FieldCodec<TutorialMapLevel> {
    static bool Read(const nlohmann::json& j, TutorialMapLevel& out, FieldContext& ctx);
};

// Sheet columns: Level, SubLevel, Id (the template is looked up from the Id).
template <>
struct CsvColumns<TutorialMapLevel> {
    static const CsvMemberList<TutorialMapLevel>& Members();
};

}  // namespace wf
