#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/scene/Component.h"

// One audio player on a scene object, over the engine's audio: an effect voice, or the music track when
// `music` is set (there is one music track, so at most one music player plays at a time). Positional
// blending is recorded only: the desktop back ends play everything flat.
class AudioPlayer : public eng::Component {
    ENG_COMPONENT(AudioPlayer)
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer& other);

    bool music = false;
    bool playOnAwake = false;
    std::shared_ptr<eng::AudioClip> clip;

    float GetVolume() const { return volume_; }
    void SetVolume(float volume);
    bool GetLoop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 flat, 1 fully positional.
    float spatialBlend = 0;

    // Starts the clip from the beginning (stopping what this player played).
    void Play();
    // Plays `one` once at volume × volumeScale; the player counts as playing until it ends.
    void PlayOneShot(std::shared_ptr<eng::AudioClip> one, float volumeScale);
    void Stop();
    bool IsPlaying() const;

    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1;
    bool loop_ = false;
    int voice_ = 0;
    float voiceScale_ = 1;
};
