/*
 * Forwards sound, volume and vibration requests to the audio controller, fetching its instance on
 * each call and dropping the request when there is none.
 */
#include "puzzle/objects/PuzzleServices.h"

#include "framework/audio/AudioController.h"
#include "player/UserDataService.h"

namespace wf {

void PuzzleServices::PlaySFX(std::string_view soundName, float volume) {
    if (AudioController* a = AudioController::Instance()) a->PlaySFX(soundName, volume, false, 0);
}

void PuzzleServices::ChangeVolumeBg(float volume) {
    if (AudioController* a = AudioController::Instance()) a->ChangeVolumeBg(volume);
}

void PuzzleServices::MediumHaptic() {
    if (AudioController* a = AudioController::Instance()) a->MediumHaptic();
}

void PuzzleServices::HeavyHaptic() {
    if (AudioController* a = AudioController::Instance()) a->HeavyHaptic();
}

// Hands the instance on as it is, possibly null, so callers such as LevelManager::Init test it
// before touching its flags.
UserDataService* PuzzleServices::Record() { return UserDataService::Instance(); }

}  // namespace wf
