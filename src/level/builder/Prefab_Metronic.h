#pragma once
// One entry of the map template's piece or rope list: the template, the name diagrams use for
// it, and whether pieces made from it get an automatic base when they hang sideways.

#include <string>

#include "engine/core/TemplateLibrary.h"

namespace wf {

struct Prefab_Metronic {
    TemplateRef gameObject;
    std::string stringValue;
    bool onBase = false;
};

template <>
struct FieldCodec<Prefab_Metronic> {
    static bool Read(const nlohmann::json& j, Prefab_Metronic& out, FieldContext& ctx);
};

}  // namespace wf
