/*
 * Tells rain from no rain and gives both values their text names. Rain is 0, so a zero-initialised
 * value means rain.
 */
#pragma once
// Whether a map's setting rains.

#include <utility>

#include "engine/core/FieldCodec.h"

namespace wf {

enum class WeatherState : int { Rain = 0, Normaly = 1 };

template <>
struct EnumNames<WeatherState> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, WeatherState> values[] = {{"Rain", WeatherState::Rain},
                                                                      {"Normaly", WeatherState::Normaly}};
};

}  // namespace wf
