#pragma once
// A map background variant and its sound: the setting's music, and in the rain the rain loop
// with the rainy track of the setting.

#include <string>

#include "engine/core/Component.h"
#include "level/scenery/MapState.h"
#include "level/scenery/WeatherState.h"

namespace wf {

class MapController : public Component {
public:
    MapState Mymap = MapState::None;
    WeatherState Myweather = WeatherState::Rain;
    bool isOnMusic = false;  // kept for the templates; nothing reads it

    // Starts the setting's music and rain; called when the sub-level map is set up.
    void SetMapState();
    // Forgets the setting, so a later SetMapState plays nothing.
    void StopMap() { Mymap = MapState::None; }

    // "bgm_" followed by the setting's name ("bgm_Park").
    static std::string OwnMusic(MapState state);
};

}  // namespace wf
