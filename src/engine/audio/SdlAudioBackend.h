#pragma once
// Sound through SDL2_mixer and haptics through controller rumble. Channel 0 is kept for the looping
// effect; the other channels take one-shots, the oldest giving way when all are busy.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/GamepadRumble.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace wf {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the sound device; nullptr (and a warning) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    // The device half of Open, which may run off the main thread (AudioDeviceOpening): with SDL's
    // sound subsystem started and nothing of SDL_mixer in use, opens the mixer on the default
    // device. Answers why it did not open; empty when it did.
    static std::string OpenMixer();
    // The backend over a mixer OpenMixer opened, made on the main thread (the controller rumble
    // starts SDL's controller subsystem). It closes the mixer and the sound subsystem when it goes.
    static std::unique_ptr<SdlAudioBackend> OverOpenMixer();
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "SDL2_mixer"; }

    bool PlayMusic(const AudioClip& clip, float fadeInSeconds = 0) override;
    void StopMusic(float fadeOutSeconds = 0) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }
    bool MusicPlaying() const override;
    bool MusicPaused() const override;
    const std::string& MusicClip() const override { return musicClip_; }

    bool PlayEffect(const AudioClip& clip, float volume = 1) override;
    bool PlayLoop(const AudioClip& clip, float volume = 1) override;
    void StopLoop() override;
    bool LoopPlaying() const override;
    const std::string& LoopClip() const override { return loopClip_; }
    void SetEffectsVolume(float volume) override;
    float EffectsVolume() const override { return effectsVolume_; }
    void SetPaused(bool paused) override;

    void Vibrate(const HapticPattern& pattern) override { rumble_.Play(pattern); }
    void Update() override { rumble_.Update(); }

  private:
    SdlAudioBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);  // cached; nullptr when unreadable (reported once)

    std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr marks a file that failed
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    std::string loopClip_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    float loopVolume_ = 1;
    bool paused_ = false;
    bool musicHeldBefore_ = false;
    GamepadRumble rumble_;
};

}  // namespace wf
