/*
 * Plays music, effects and vibrations by clip name, asking the player's switches before each
 * start. Names are looked up in the list built by OnAwake, and the three sources copy the clip
 * they are given. Music changes run through a single fade slot: a method fills it, Update moves
 * the volume each frame, and the slot's callback performs the next step, such as stopping one
 * track and starting another. Starting a new fade or killing the current one drops its callback
 * uncalled.
 */
#include "framework/audio/AudioController.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wf {
namespace {
bool Read(const std::function<bool()>& hook) {
    return !hook || hook();
}
}  // namespace

void AudioController::SetSettings(AudioSettings settings) {
    settings_ = std::move(settings);
}

bool AudioController::EnableMusic() const {
    return Read(settings_.music);
}
bool AudioController::EnableSoundFx() const {
    return Read(settings_.sound);
}
bool AudioController::EnableHaptic() const {
    return Read(settings_.haptic);
}

void AudioController::OnAwake() {
    if (listAudioNames.empty()) {
        listAudio_ = Audio::Catalogue();
        return;
    }
    auto named = std::make_shared<std::vector<AudioClip>>();
    for (const std::string& name : listAudioNames) {
        // A name without a clip is logged and left out, so the list can be shorter than
        // listAudioNames; the order is kept, and the first of two equal names wins the lookup.
        if (auto clip = Audio::FindClip(name))
            named->push_back(std::move(*clip));
        else
            Log::Error(
                Str("AudioController: ListAudio names '", name, "' but there is no Audio/", name, ".wav"));
    }
    listAudio_ = std::move(named);
}

void AudioController::Update() {
    const float dt = Time::deltaTime();
    for (auto& [name, remaining] : soundFXDelay) remaining = std::max(0.0f, remaining - dt);

    if (!fade_.active) return;
    fade_.elapsed += Time::unscaledDeltaTime();
    // A duration of zero or less counts as finished, which avoids the division and lands on the
    // target volume in the next Update.
    const float x = fade_.duration > 0 ? std::min(fade_.elapsed / fade_.duration, 1.0f) : 1.0f;
    // Out-quad: halfway through, x = 0.5 gives 0.75, so a fade from 1 to 0 is already down to
    // 0.25.
    const float eased = 1.0f - (1.0f - x) * (1.0f - x);
    pMusic.SetVolume(fade_.from + (fade_.to - fade_.from) * eased);
    if (x >= 1.0f) {
        // The callback is moved out and the slot cleared before the call, because the callback may
        // start a fade of its own, as PlayBgMusic's does; clearing afterwards would wipe that new
        // fade.
        auto done = std::move(fade_.onComplete);
        fade_ = Fade{};
        if (done) done();
    }
}

void AudioController::OnApplicationPause(bool paused) {
    if (Audio* audio = Audio::Current()) audio->backend().SetPaused(paused);
}

void AudioController::FadeMusic(float to, float duration, std::function<void()> onComplete) {
    fade_ = Fade{true, pMusic.volume(), to, duration, 0, std::move(onComplete)};
}

const AudioClip* AudioController::GetAudioClip(std::string_view clipName) const {
    for (const AudioClip& clip : *listAudio_)
        if (clip.name == clipName) return &clip;
    Log::Error(Str("GetAudioClip not found:: ", clipName));
    return nullptr;
}

void AudioController::StartMusic(std::string_view soundName, float volume, float fadeSeconds) {
    // The volume must be zero before FadeMusic runs, since the fade takes its starting level from
    // the source. An unknown name gives a null clip, and Play then stops the music.
    pMusic.SetVolume(0);
    pMusic.SetClip(GetAudioClip(soundName));
    pMusic.Play();
    FadeMusic(volume, fadeSeconds);
}

void AudioController::PlayBgMusic(std::string_view soundName, float volume) {
    if (!EnableMusic()) return;
    if (pMusic.isPlaying()) {
        if (pMusic.clip()->name == soundName) return;
        // The name is copied because the callback runs about a second later, when the caller's
        // string_view may no longer point at live text.
        const std::string name(soundName);
        StopBgMusic([this, name, volume] { StartMusic(name, volume, 0.2f); });
        return;
    }
    KillFades();
    StartMusic(soundName, volume, 0.5f);
}

void AudioController::StopBgMusic(std::function<void()> onCompleteCallback) {
    // Killing the fade also discards a track waiting behind it: if B waits for A to fade out and C
    // is requested, only C starts, after a new one-second fade from the current volume.
    KillFades();
    if (pMusic.isPlaying()) {
        FadeMusic(0, 1.0f, [this, cb = std::move(onCompleteCallback)] {
            pMusic.Stop();
            if (cb) cb();
        });
    } else if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void AudioController::ChangeVolumeBg(float volume) {
    if (pMusic.isPlaying()) pMusic.SetVolume(volume);
}

void AudioController::ForcePlayBgMusic(std::string_view soundName) {
    Log::Error("Play music BG");
    if (!EnableMusic()) return;
    KillFades();
    pMusic.SetVolume(1);
    pMusic.SetClip(GetAudioClip(soundName));
    pMusic.Play();
}

void AudioController::ForceStopBgMusic() {
    KillFades();
    pMusic.Stop();
}

void AudioController::ForcePauseBgMusic() {
    KillFades();
    pMusic.Pause();
}

void AudioController::ResumeBgMusic() {
    if (!EnableMusic()) return;
    KillFades();
    pMusic.UnPause();
}

void AudioController::PlaySFX(std::string_view soundName, float volume, bool isLoop, float delay) {
    if (!EnableSoundFx()) return;
    if (!isLoop) {
        if (delay > 0) {
            // With a delay of 0.5, the first request plays; one 0.3 s later finds 0.2 left, stays
            // silent and sets 0.5 again. Entries remain at zero once run down, and zero lets the
            // next request play.
            if (auto it = soundFXDelay.find(soundName); it != soundFXDelay.end()) {
                const float old = it->second;
                it->second = delay;  // every request restarts the guard
                if (old > 0) return;
            } else {
                soundFXDelay.emplace(std::string(soundName), delay);
            }
        }
        pSFXAudio.SetVolume(volume);
        pSFXAudio.PlayOneShot(GetAudioClip(soundName));
        return;
    }
    // isPlaying is false without a clip, so clip() holds a value when its name is read.
    if (pSFXLoopAudio.isPlaying() && pSFXLoopAudio.clip()->name == soundName) return;
    pSFXLoopAudio.SetVolume(volume);
    pSFXLoopAudio.SetClip(GetAudioClip(soundName));
    pSFXLoopAudio.Play();
}

void AudioController::StopSFX() {
    if (pSFXLoopAudio.isPlaying()) pSFXLoopAudio.Stop();
}

void AudioController::InitHaptic() {
    if (EnableHaptic()) PlayHaptic(HapticTypes::MediumImpact);
}

void AudioController::PlayHaptic(HapticTypes type) {
    if (!EnableHaptic()) return;
    HapticPattern pattern = HapticPatternFor(type);
    // HapticTypes::None yields no pulses and never reaches the backend.
    if (pattern.pulses.empty()) return;
    if (Audio* audio = Audio::Current()) audio->backend().Vibrate(pattern);
}

}  // namespace wf
