#pragma once
// Formation of a level's cat-dance finale; None means the level has no finale.

#include <utility>

#include "engine/core/FieldCodec.h"

namespace wf {

enum class ShapeType : int { None = 0, A_Plus = 1, Heart = 2, Wave = 3 };

template <>
struct EnumNames<ShapeType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ShapeType> values[] = {
        {"None", ShapeType::None}, {"A_Plus", ShapeType::A_Plus}, {"Heart", ShapeType::Heart}, {"Wave", ShapeType::Wave}};
};

}  // namespace wf
