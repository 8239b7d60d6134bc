/*
 * Chooses music and rain from a map's setting and weather and sends the requests to the shared
 * audio controller. The choice is made anew on each call from Mymap and Myweather, with no memory
 * of what was played before.
 */
#include "level/scenery/MapController.h"

#include "framework/audio/AudioController.h"
#include "framework/audio/SoundName.h"

namespace wf {

std::string MapController::OwnMusic(MapState state) {
    return std::string(SoundName::MenuBg) + EnumToString(state);
}

void MapController::SetMapState() {
    int state = static_cast<int>(Mymap);
    // None is 0 and falls outside the range, which is how StopMap keeps a later call silent.
    if (state < 1 || state > 6) return;
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    std::string own = OwnMusic(Mymap);
    auto rain = [audio] { audio->PlaySFX(SoundName::Rain, 1, true); };
    bool raining = Myweather == WeatherState::Rain;
    switch (Mymap) {
        case MapState::Park:
            audio->StopSFX();
            audio->PlayBgMusic(own, 1);
            if (raining) {
                // The rain loop starts after StopSFX, so that call cannot cut it off, and the
                // rainy track is requested last, after the setting's own.
                rain();
                audio->PlayBgMusic(SoundName::bgRainPark, 1);
            }
            break;
        case MapState::DarkAlley:
        case MapState::Jungle: {
            const char* rainyTrack = Mymap == MapState::DarkAlley ? SoundName::bgRainDarkAlley : SoundName::bgRainJungle;
            if (raining) {
                audio->StopSFX();
                audio->PlayBgMusic(own, 1);
                rain();
                audio->PlayBgMusic(rainyTrack, 1);
            } else {
                audio->PlayBgMusic(own, 1);
                audio->StopSFX();
            }
            break;
        }
        default:  // House, Winter, Drain: the setting's music; effects are left alone
            audio->PlayBgMusic(own, 1);
            break;
    }
}

}  // namespace wf
