#pragma once
// Everything the game sounds: one background track at a time with fades, one-shot effects with an
// optional repeat guard, one looping effect (rain), and vibrations. Each kind is gated by the
// player's switch for it, read every time through the hooks of SetSettings.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioSource.h"
#include "framework/audio/HapticTypes.h"
#include "framework/core/SingletonMono.h"

namespace wf {

// Where the controller reads the player's switches; a hook left empty reads as on (a new player's
// settings), so sound works before the player record is wired in.
struct AudioSettings {
    std::function<bool()> music;
    std::function<bool()> sound;
    std::function<bool()> haptic;
};

class AudioController : public SingletonMono<AudioController> {
  public:
    static constexpr const char* kTypeName = "AudioController";

    // Shared by every controller; may be set before one exists.
    static void SetSettings(AudioSettings settings);

    bool EnableMusic() const;
    bool EnableSoundFx() const;
    bool EnableHaptic() const;

    // Music (looping). Switch off: nothing; the clip already playing: nothing; another playing:
    // fade it out (1 s), then start this one from silence up to volume over 0.2 s; none: 0.5 s.
    void PlayBgMusic(std::string_view soundName, float volume = 1);
    // Cancels fades; fades playing music out over 1 s, stops it and calls back; else calls back now.
    void StopBgMusic(std::function<void()> onCompleteCallback = {});
    // Sets the music volume at once while music plays (0.2 ducks it, 1 restores it).
    void ChangeVolumeBg(float volume);
    // Starts the track at full volume without fades (switch permitting).
    void ForcePlayBgMusic(std::string_view soundName);
    void ForceStopBgMusic();
    void ForcePauseBgMusic();
    // Continues the music (switch permitting), from the start if it had been stopped.
    void ResumeBgMusic();

    // Effects. One-shots overlap; a delay > 0 arms the repeat guard for that name. A looping effect
    // replaces the loop unless that clip is already looping.
    void PlaySFX(std::string_view soundName, float volume = 1, bool isLoop = false, float delay = 0);
    // Stops the loop; one-shots ring out.
    void StopSFX();

    // The first clip of ListAudio with that name; nullptr (and an error line) when none.
    const AudioClip* GetAudioClip(std::string_view clipName) const;

    // One medium impact when the haptic switch is on (the end of start-up).
    void InitHaptic();
    void PlayHaptic(HapticTypes type);
    void LightHaptic() { PlayHaptic(HapticTypes::LightImpact); }
    void MediumHaptic() { PlayHaptic(HapticTypes::MediumImpact); }
    void HeavyHaptic() { PlayHaptic(HapticTypes::HeavyImpact); }

    // True while a music fade runs.
    bool IsFading() const { return fade_.active; }

    AudioSource pMusic{AudioSource::Kind::Music};
    AudioSource pSFXAudio{AudioSource::Kind::OneShot};
    AudioSource pSFXLoopAudio{AudioSource::Kind::Loop};
    // Every clip the game can play: those listAudioNames names, or every clip under "Audio/" when
    // the scene names none. Set at creation.
    const std::vector<AudioClip>& ListAudio() const { return *listAudio_; }
    // Remaining repeat-guard seconds per effect name.
    std::map<std::string, float, std::less<>> soundFXDelay;
    // Clip names set in the scene (template field "ListAudio").
    std::vector<std::string> listAudioNames;

  protected:
    void OnAwake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    // Shared with the process's list of sounds when the scene names none.
    std::shared_ptr<const std::vector<AudioClip>> listAudio_ = std::make_shared<const std::vector<AudioClip>>();
    struct Fade {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        std::function<void()> onComplete;
    };
    // Fades the music volume with the default out-quad ease, in real time so that fades finish
    // while the game is paused.
    void FadeMusic(float to, float duration, std::function<void()> onComplete = {});
    void KillFades() { fade_ = Fade{}; }
    void StartMusic(std::string_view soundName, float volume, float fadeSeconds);

    Fade fade_;
    inline static AudioSettings settings_;
};

}  // namespace wf
