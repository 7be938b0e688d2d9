/*
 * Drives either the engine's music track or one effect voice, chosen by `music`. An effect is
 * followed through its number in voice_, where 0 means none. The music track gives no number, so
 * Stop and IsPlaying recognise it by comparing clip names.
 */
#include "app/AudioPlayer.h"

#include "engine/audio/AudioEngine.h"

// A copy takes the settings but not voice_ or voiceScale_, so it cannot stop an effect its source
// started.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : eng::Component(other),
      music(other.music),
      playOnAwake(other.playOnAwake),
      clip(other.clip),
      spatialBlend(other.spatialBlend),
      volume_(other.volume_),
      loop_(other.loop_) {}

void AudioPlayer::SetVolume(float volume) {
    volume_ = volume;
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    if (music) {
        if (IsPlaying()) audio.SetMusicVolume(volume);
    } else if (voice_ != 0) {
        // The one-shot's scale still applies: volume 0.5 with scale 0.4 gives 0.2, the product
        // PlayOneShot would use.
        audio.SetVoiceVolume(voice_, volume * voiceScale_);
    }
}

void AudioPlayer::Play() {
    Stop();
    if (!clip) return;
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    if (music) {
        audio.PlayMusic(clip->GetName(), volume_, loop_, 0);
    } else {
        voiceScale_ = 1;
        voice_ = audio.PlayEffect(clip->GetName(), volume_, loop_);
    }
}

void AudioPlayer::PlayOneShot(std::shared_ptr<eng::AudioClip> one, float volumeScale) {
    if (!one || music) return;
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    if (voice_ != 0) audio.StopVoice(voice_, 0);
    voiceScale_ = volumeScale;
    voice_ = audio.PlayEffect(one->GetName(), volume_ * volumeScale, false);
}

void AudioPlayer::Stop() {
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    if (music) {
        // Another player may have put a different clip on the track since; that music is left
        // running.
        if (clip && audio.MusicClip() == clip->GetName()) audio.StopMusic(0);
        return;
    }
    if (voice_ != 0) audio.StopVoice(voice_, 0);
    voice_ = 0;
}

bool AudioPlayer::IsPlaying() const {
    const eng::AudioEngine& audio = eng::AudioEngine::Get();
    if (music) return clip && audio.IsMusicPlaying() && audio.MusicClip() == clip->GetName();
    return voice_ != 0 && audio.IsVoicePlaying(voice_);
}
