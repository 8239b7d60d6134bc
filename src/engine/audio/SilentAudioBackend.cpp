/*
 * Answers sound requests from state flags and a log of events, without a device. A play request
 * first has its file checked, and one that fails is not recorded. Events and vibrations are kept
 * in separate lists, both trimmed to a bounded size, and ClearEvents empties both but leaves the
 * music and loop state alone.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <fstream>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace wf {

// The first check of a file decides for good: later calls return the stored result, even a false
// one, without reading or logging again. An .ogg file is judged by its first four bytes alone; any
// other extension goes to the WAV check.
bool SilentAudioBackend::Readable(const AudioClip& clip) {
    auto [it, fresh] = readable_.try_emplace(clip.file.string(), false);
    if (!fresh) return it->second;
    std::string error;
    if (clip.file.extension() == ".ogg") {
        std::ifstream f(clip.file, std::ios::binary);
        char magic[4] = {};
        it->second = f.read(magic, 4) && std::string_view(magic, 4) == "OggS";
        if (!it->second) error = Str(clip.file.string(), " is not an Ogg file");
    } else {
        it->second = WavFile::Check(clip.file, &error);
    }
    if (!it->second) Log::Error(Str("Audio clip '", clip.name, "' cannot be read: ", error));
    return it->second;
}

bool SilentAudioBackend::PlayMusic(const AudioClip& clip, float fadeInSeconds) {
    // Cleared before the check, so an unreadable clip leaves nothing playing, as on a device.
    musicOn_ = false;
    musicPaused_ = false;
    if (!Readable(clip)) return false;
    musicClip_ = clip.name;
    musicOn_ = true;
    Record({AudioRequest::PlayMusic, clip.name, fadeInSeconds});
    return true;
}

void SilentAudioBackend::StopMusic(float fadeOutSeconds) {
    musicOn_ = false;
    musicPaused_ = false;
    Record({AudioRequest::StopMusic, musicClip_, fadeOutSeconds});
}

void SilentAudioBackend::PauseMusic() {
    // The request is recorded even when no music is on; only the flag depends on it.
    if (musicOn_) musicPaused_ = true;
    Record({AudioRequest::PauseMusic, musicClip_, 0});
}

void SilentAudioBackend::ResumeMusic() {
    // Before a first track has started there is nothing to resume, and nothing is recorded.
    if (musicClip_.empty()) return;
    musicOn_ = true;
    musicPaused_ = false;
    Record({AudioRequest::ResumeMusic, musicClip_, 0});
}

void SilentAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    Record({AudioRequest::MusicVolume, musicClip_, volume});
}

bool SilentAudioBackend::PlayEffect(const AudioClip& clip, float volume) {
    if (!Readable(clip)) return false;
    Record({AudioRequest::Effect, clip.name, volume});
    return true;
}

bool SilentAudioBackend::PlayLoop(const AudioClip& clip, float volume) {
    loopClip_.clear();
    if (!Readable(clip)) return false;
    loopClip_ = clip.name;
    Record({AudioRequest::Loop, clip.name, volume});
    return true;
}

void SilentAudioBackend::StopLoop() {
    // Recorded before the name is cleared, so the event tells which loop was stopped.
    Record({AudioRequest::StopLoop, loopClip_, 0});
    loopClip_.clear();
}

void SilentAudioBackend::Record(AudioEvent event) {
    // Dropping the older half at once keeps the cost of a request constant on average.
    if (events_.size() >= 2 * KeptEvents) events_.erase(events_.begin(), events_.end() - KeptEvents);
    events_.push_back(std::move(event));
}

void SilentAudioBackend::Vibrate(const HapticPattern& pattern) {
    if (vibrations_.size() >= 2 * KeptEvents) vibrations_.erase(vibrations_.begin(), vibrations_.end() - KeptEvents);
    vibrations_.push_back(pattern);
    Record({AudioRequest::Vibrate, pattern.name, 0});
    Log::Info(Str("Haptic ", pattern.name, " (no game controller)"));
}

std::vector<AudioEvent> SilentAudioBackend::EventsOf(AudioRequest request) const {
    std::vector<AudioEvent> out;
    for (auto& e : events_)
        if (e.request == request) out.push_back(e);
    return out;
}

void SilentAudioBackend::ClearEvents() {
    events_.clear();
    vibrations_.clear();
}

}  // namespace wf
