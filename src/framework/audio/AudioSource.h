#pragma once
// One of the controller's three sources (music, one-shots, the loop), with the clip and volume it
// was given, played through the engine's current audio backend. Without an engine it is silent.

#include <optional>

#include "engine/audio/AudioClip.h"

namespace wf {

class AudioBackend;

class AudioSource {
  public:
    enum class Kind { Music, OneShot, Loop };
    explicit AudioSource(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    // The clip Play() starts; nullopt when none.
    const std::optional<AudioClip>& clip() const { return clip_; }
    void SetClip(const AudioClip* clip);
    float volume() const { return volume_; }
    // Music and loop: applied to what plays now. One-shots: used by the next PlayOneShot.
    void SetVolume(float volume);

    // Music and loop: true while the source sounds (a paused track does not).
    bool isPlaying() const;
    // Starts the clip from its beginning (music and loop always loop); nothing without a clip.
    void Play();
    // Continues paused music, or plays it again from the beginning when it was stopped.
    void UnPause();
    void Pause();
    void Stop();
    // One-shot: plays clip once over what is sounding; nothing when clip is null.
    void PlayOneShot(const AudioClip* clip);

  private:
    static AudioBackend* Backend();

    Kind kind_;
    std::optional<AudioClip> clip_;
    float volume_ = 1;
};

}  // namespace wf
