/*
 * Turns one source's clip and volume into calls on the audio backend, with kind_ choosing the
 * music, loop or effect channel. The backend is looked up on every call and not stored, so a
 * source may exist before the engine does; SetClip and SetVolume still record their values then,
 * and a later Play uses them.
 */
#include "framework/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"

namespace wf {

AudioBackend* AudioSource::Backend() {
    Audio* audio = Audio::Current();
    return audio ? &audio->backend() : nullptr;
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip)
        clip_ = *clip;
    else
        clip_.reset();
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    AudioBackend* b = Backend();
    if (!b) return;
    if (kind_ == Kind::Music) b->SetMusicVolume(volume);
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Backend();
    if (!b || !clip_) return false;
    switch (kind_) {
        case Kind::Music:
            // The names must match too, so after SetClip with a different clip this reads false
            // until Play, even while the old track sounds.
            return b->MusicPlaying() && b->MusicClip() == clip_->name;
        case Kind::Loop:
            return b->LoopPlaying() && b->LoopClip() == clip_->name;
        case Kind::OneShot:
            return false;
    }
    return false;
}

void AudioSource::Play() {
    AudioBackend* b = Backend();
    if (!b) return;
    if (kind_ == Kind::Music) {
        if (!clip_) {
            // Playing with no clip silences the channel, so a failed lookup does not leave the
            // previous track running.
            b->StopMusic();
            return;
        }
        b->SetMusicVolume(volume_);
        b->PlayMusic(*clip_);
    } else if (kind_ == Kind::Loop) {
        if (!clip_) {
            b->StopLoop();
            return;
        }
        b->PlayLoop(*clip_, volume_);
    } else if (clip_) {
        b->PlayEffect(*clip_, volume_);
    }
}

void AudioSource::UnPause() {
    AudioBackend* b = Backend();
    if (!b || kind_ != Kind::Music || !clip_) return;
    // Resumes when the backend holds a paused track or still names this clip; otherwise the clip
    // starts over.
    if (b->MusicPaused() || b->MusicClip() == clip_->name)
        b->ResumeMusic();
    else
        Play();
}

void AudioSource::Pause() {
    if (AudioBackend* b = Backend(); b && kind_ == Kind::Music) b->PauseMusic();
}

void AudioSource::Stop() {
    AudioBackend* b = Backend();
    if (!b) return;
    if (kind_ == Kind::Music) b->StopMusic();
    if (kind_ == Kind::Loop) b->StopLoop();
}

void AudioSource::PlayOneShot(const AudioClip* clip) {
    AudioBackend* b = Backend();
    if (b && clip) b->PlayEffect(*clip, volume_);
}

}  // namespace wf
