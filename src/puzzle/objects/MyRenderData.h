#pragma once
// The base drawing order of one sprite under a puzzle piece, restored before depth stacking.

#include <string>

#include "engine/core/FieldCodec.h"

namespace wf {

struct MyRenderData {
    std::string SpriteName;
    int SortingOrder = 0;
    MyRenderData() = default;
    MyRenderData(std::string name, int order) : SpriteName(std::move(name)), SortingOrder(order) {}
};

template <>
struct FieldCodec<MyRenderData> {
    static bool Read(const nlohmann::json& j, MyRenderData& out, FieldContext& ctx);
};

}  // namespace wf
