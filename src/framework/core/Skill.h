#pragma once
// The booster kinds. The numbers are stored in the player record and sent to analytics, so they
// must not change (0 is not used).

#include <utility>

#include "engine/core/FieldCodec.h"

namespace wf {

enum class Skill : int { NONE = -1, CAGE = 1, HINT = 2, BOB = 3 };

template <>
struct EnumNames<Skill> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, Skill> values[] = {
        {"NONE", Skill::NONE}, {"CAGE", Skill::CAGE}, {"HINT", Skill::HINT}, {"BOB", Skill::BOB}};
};

}  // namespace wf
