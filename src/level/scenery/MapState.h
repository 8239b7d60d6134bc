#pragma once
// A map's background setting; its name makes the map's music ("bgm_" + name).

#include <utility>

#include "engine/core/FieldCodec.h"

namespace wf {

enum class MapState : int { None = 0, Park = 1, House = 2, DarkAlley = 3, Jungle = 4, Winter = 5, Drain = 6 };

template <>
struct EnumNames<MapState> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, MapState> values[] = {
        {"None", MapState::None},       {"Park", MapState::Park},     {"House", MapState::House},
        {"DarkAlley", MapState::DarkAlley}, {"Jungle", MapState::Jungle}, {"Winter", MapState::Winter},
        {"Drain", MapState::Drain}};
};

}  // namespace wf
