#pragma once
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"

// An effect player held by a caller for its own use (SoundManager::CreateSoundPlayer).
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual const std::string& Name() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool Is2D() const = 0;
    virtual void Is2D(bool flat) = 0;
    virtual float Volume() const = 0;
    virtual void Volume(float volume) = 0;
    virtual bool Loop() const = 0;
    virtual void Loop(bool loop) = 0;
    // Stops, assigns the clip and plays it; the effects switch is not consulted.
    virtual void Play(std::shared_ptr<eng::AudioClip> clip) = 0;
    // The clip looked up as an effect.
    virtual void Play(const std::string& soundName) = 0;
    virtual void Stop() = 0;
    // Back to the pool; the player must not be used afterwards.
    virtual void Release() = 0;
};
