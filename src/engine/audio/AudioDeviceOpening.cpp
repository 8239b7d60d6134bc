#include "engine/audio/AudioDeviceOpening.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace wf {

std::unique_ptr<AudioDeviceOpening> AudioDeviceOpening::Start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("No sound: ", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<AudioDeviceOpening> opening(new AudioDeviceOpening());
    // Without a device the subsystem is shut here too: that waits for SDL's device watcher, which
    // may still be trying every card. SDL keeps per-thread data (its error text) for a thread it
    // did not start until told to let it go.
    opening->opened_ = std::async(std::launch::async, [] {
        std::string why = SdlAudioBackend::OpenMixer();
        if (!why.empty()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_TLSCleanup();
        return why;
    });
    return opening;
}

AudioDeviceOpening::~AudioDeviceOpening() {
    if (!opened_.valid() || !opened_.get().empty()) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDeviceOpening::Done() const {
    return !opened_.valid() || opened_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<AudioBackend> AudioDeviceOpening::Take() {
    if (!opened_.valid()) return nullptr;
    if (std::string why = opened_.get(); !why.empty()) {
        Log::Warning(Str("No sound: ", why));
        return nullptr;
    }
    return SdlAudioBackend::OverOpenMixer();
}

}  // namespace wf
