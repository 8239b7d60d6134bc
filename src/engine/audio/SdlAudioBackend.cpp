/*
 * Turns sound requests into SDL_mixer calls on one music track and a fixed set of channels.
 * Effects and the loop share a cache of loaded chunks and a master volume that is multiplied with
 * the volume asked for. The sound subsystem has to be started first, then the mixer opened, and
 * then a backend made over it; the destructor closes them in the reverse order.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace wf {
namespace {
// Of the 24 channels, 0 carries the loop and 1 to 23 form the one-shot group.
constexpr int kLoopChannel = 0;
constexpr int kChannels = 24;
constexpr int kOneShotGroup = 1;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
int Millis(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("No sound: ", SDL_GetError()));
        return nullptr;
    }
    if (std::string why = OpenMixer(); !why.empty()) {
        Log::Warning(Str("No sound: ", why));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return OverOpenMixer();
}

std::string SdlAudioBackend::OpenMixer() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return Mix_GetError();
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the loop's channel is never taken by a one-shot
    Mix_GroupChannels(1, kChannels - 1, kOneShotGroup);
    return {};
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OverOpenMixer() {
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the sounds are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    // A failed load stays in the map as nullptr, so the file is neither read nor reported again
    // while this backend lives.
    auto [it, fresh] = chunks_.try_emplace(clip.file.string(), nullptr);
    if (fresh) {
        it->second = Mix_LoadWAV(clip.file.string().c_str());
        if (!it->second) Log::Error(Str("Audio clip '", clip.name, "' cannot be read: ", Mix_GetError()));
    }
    return it->second;
}

bool SdlAudioBackend::PlayMusic(const AudioClip& clip, float fadeInSeconds) {
    // The old track goes before the new one is loaded. A failed load therefore leaves silence and
    // a null music_, which ResumeMusic checks.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(clip.file.string().c_str());
    if (!music_) {
        Log::Error(Str("Audio clip '", clip.name, "' cannot be read: ", Mix_GetError()));
        return false;
    }
    musicClip_ = clip.name;
    Mix_VolumeMusic(MixVolume(musicVolume_));
    const int ms = Millis(fadeInSeconds);
    // -1 repeats the track without end. If the start fails, the track stays loaded and ResumeMusic
    // can try it again.
    const int rc = ms > 0 ? Mix_FadeInMusic(music_, -1, ms) : Mix_PlayMusic(music_, -1);
    if (rc != 0) {
        Log::Error(Str("Music '", clip.name, "' cannot start: ", Mix_GetError()));
        return false;
    }
    return true;
}

void SdlAudioBackend::StopMusic(float fadeOutSeconds) {
    const int ms = Millis(fadeOutSeconds);
    if (ms > 0 && Mix_PlayingMusic())
        Mix_FadeOutMusic(ms);
    else
        Mix_HaltMusic();
}

void SdlAudioBackend::PauseMusic() {
    if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void SdlAudioBackend::ResumeMusic() {
    if (Mix_PlayingMusic() && Mix_PausedMusic()) {
        Mix_ResumeMusic();
    } else if (music_ && !Mix_PlayingMusic()) {
        // StopMusic does not free the track, so it can start over here, without a fade.
        Mix_VolumeMusic(MixVolume(musicVolume_));
        if (Mix_PlayMusic(music_, -1) != 0)
            Log::Error(Str("Music '", musicClip_, "' cannot start: ", Mix_GetError()));
    }
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(MixVolume(musicVolume_));
}

bool SdlAudioBackend::MusicPlaying() const {
    // SDL_mixer counts a paused track as playing, so both answers are needed to tell the two
    // states apart.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}
bool SdlAudioBackend::MusicPaused() const {
    return Mix_PlayingMusic() && Mix_PausedMusic();
}

bool SdlAudioBackend::PlayEffect(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
    // The group has no oldest channel to give up when none of its channels is playing.
    if (channel < 0) return false;
    // The volume is set on the channel before it starts, so no sample plays at the old level.
    Mix_Volume(channel, MixVolume(volume * effectsVolume_));
    return Mix_PlayChannel(channel, chunk, 0) >= 0;
}

bool SdlAudioBackend::PlayLoop(const AudioClip& clip, float volume) {
    // The running loop ends before the new clip is looked up, and the name is set only after a
    // successful start, so a failure leaves no loop and an empty name.
    Mix_HaltChannel(kLoopChannel);
    loopClip_.clear();
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    loopVolume_ = volume;
    Mix_Volume(kLoopChannel, MixVolume(loopVolume_ * effectsVolume_));
    if (Mix_PlayChannel(kLoopChannel, chunk, -1) < 0) return false;
    loopClip_ = clip.name;
    return true;
}

void SdlAudioBackend::StopLoop() {
    Mix_HaltChannel(kLoopChannel);
    loopClip_.clear();
}

bool SdlAudioBackend::LoopPlaying() const {
    return !loopClip_.empty() && Mix_Playing(kLoopChannel);
}

void SdlAudioBackend::SetEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The loop's own volume is kept apart from the master: 0.5 under a master of 0.5 plays at 32,
    // and raising the master to 1 brings it to 64. One-shots already sounding keep the level they
    // started with.
    Mix_Volume(kLoopChannel, MixVolume(loopVolume_ * effectsVolume_));
}

void SdlAudioBackend::SetPaused(bool paused) {
    // A repeated call must not get through: a second hold would find the music paused by the first
    // one, take that for the game's own pause, and never resume it.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        musicHeldBefore_ = Mix_PausedMusic() != 0;
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        // Music the game itself had paused stays paused.
        if (!musicHeldBefore_) Mix_ResumeMusic();
    }
}

}  // namespace wf
