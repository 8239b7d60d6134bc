#pragma once
// What plays sound and vibrations: one music track at a time, overlapping one-shot effects, one
// looping effect, and haptic patterns. The device backend and the silent one implement it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace wf {

// One step of a vibration; a step with both strengths at 0 is a pause.
struct HapticPulse {
    float lowFrequency = 0;   // 0..1, the heavy motor
    float highFrequency = 0;  // 0..1, the light motor
    int durationMs = 0;
};

// A vibration: its steps play one after another.
struct HapticPattern {
    std::string name;  // for log lines ("medium impact")
    std::vector<HapticPulse> pulses;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Music. The track loops until stopped. PlayMusic replaces the current track; it answers false
    // (after one error line naming the clip) when the clip cannot be read, and then nothing plays.
    virtual bool PlayMusic(const AudioClip& clip, float fadeInSeconds = 0) = 0;
    virtual void StopMusic(float fadeOutSeconds = 0) = 0;
    virtual void PauseMusic() = 0;
    // Continues a paused track, or starts the last track again from its beginning if it was stopped.
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;  // 0..1, at once
    virtual float MusicVolume() const = 0;
    // True while a track is started and neither stopped nor paused (fading out counts as playing).
    virtual bool MusicPlaying() const = 0;
    virtual bool MusicPaused() const = 0;
    // Name of the track last started; empty when none.
    virtual const std::string& MusicClip() const = 0;

    // One-shot effect at volume 0..1, mixed over those still sounding. False when unreadable.
    virtual bool PlayEffect(const AudioClip& clip, float volume = 1) = 0;
    // The single looping effect: replaces the one looping now. False when unreadable.
    virtual bool PlayLoop(const AudioClip& clip, float volume = 1) = 0;
    virtual void StopLoop() = 0;
    virtual bool LoopPlaying() const = 0;
    virtual const std::string& LoopClip() const = 0;  // empty when none
    // Master volume over one-shots and the loop, 0..1.
    virtual void SetEffectsVolume(float volume) = 0;
    virtual float EffectsVolume() const = 0;

    // Holds or releases everything at once (the application went to the background).
    virtual void SetPaused(bool paused) = 0;

    virtual void Vibrate(const HapticPattern& pattern) = 0;

    // Once a frame, on the main thread.
    virtual void Update() {}
};

}  // namespace wf
