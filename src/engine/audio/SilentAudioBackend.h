#pragma once
// The backend of headless runs and tests: plays nothing, keeps the state a device would have and
// records every request, so tests can ask what would have been heard. Clips are still checked
// for readability, so a broken file is reported headless as well.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace wf {

enum class AudioRequest {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    MusicVolume,
    Effect,
    Loop,
    StopLoop,
    Vibrate
};

struct AudioEvent {
    AudioRequest request;
    std::string clip;  // clip name, or the pattern name for Vibrate
    float value = 0;   // volume, or fade seconds for PlayMusic/StopMusic
};

class SilentAudioBackend : public AudioBackend {
  public:
    std::string_view Name() const override { return "silent"; }

    bool PlayMusic(const AudioClip& clip, float fadeInSeconds = 0) override;
    void StopMusic(float fadeOutSeconds = 0) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }
    bool MusicPlaying() const override { return musicOn_ && !musicPaused_; }
    bool MusicPaused() const override { return musicOn_ && musicPaused_; }
    const std::string& MusicClip() const override { return musicClip_; }

    bool PlayEffect(const AudioClip& clip, float volume = 1) override;
    bool PlayLoop(const AudioClip& clip, float volume = 1) override;
    void StopLoop() override;
    bool LoopPlaying() const override { return !loopClip_.empty(); }
    const std::string& LoopClip() const override { return loopClip_; }
    void SetEffectsVolume(float volume) override { effectsVolume_ = volume; }
    float EffectsVolume() const override { return effectsVolume_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const { return paused_; }

    void Vibrate(const HapticPattern& pattern) override;

    // At least the last KeptEvents requests are kept (and vibrations, likewise): a headless run
    // of hours asks millions of times, and a test looks only at what it just did.
    static constexpr size_t KeptEvents = 4096;

    // Everything asked lately, oldest first.
    const std::vector<AudioEvent>& Events() const { return events_; }
    // The requests of one kind, oldest first.
    std::vector<AudioEvent> EventsOf(AudioRequest request) const;
    // Patterns passed to Vibrate, oldest first.
    const std::vector<HapticPattern>& Vibrations() const { return vibrations_; }
    void ClearEvents();

  private:
    bool Readable(const AudioClip& clip);
    void Record(AudioEvent event);

    std::vector<AudioEvent> events_;
    std::vector<HapticPattern> vibrations_;
    std::map<std::string, bool> readable_;  // by file, so a broken clip is reported once
    std::string musicClip_;
    std::string loopClip_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool musicOn_ = false;
    bool musicPaused_ = false;
    bool paused_ = false;
};

}  // namespace wf
