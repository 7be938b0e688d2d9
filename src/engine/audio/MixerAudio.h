/*
 * Declares the SDL2_mixer back end, which keeps a table of clips by name and, per mixer channel, a
 * note of the voice and clip last started on it. Objects come from Open, since the constructor is
 * private, and hold the decoded chunks and opened tracks until they are destroyed. Callers get
 * voice ids, not channel numbers, because later sounds reuse a channel.
 */
#pragma once
#include <map>
#include <vector>

#include "engine/audio/AudioEngine.h"

// Forward declarations spare includers the SDL headers; they must match SDL_mixer's own.
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// SDL2_mixer: the music on the music stream, effects on a pool of mixer channels that grows when all
// are busy (up to kMaxChannels).
class MixerAudio final : public AudioEngine {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

    // Null when the device cannot be opened.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;

    bool IsSilent() const override { return false; }
    bool LoadClip(const std::string& name, const std::string& path) override;
    bool HasClip(const std::string& name) const override { return clips_.count(name) > 0; }
    float ClipLength(const std::string& name) const override;
    std::vector<std::string> ClipNames() const override;

    bool PlayMusic(const std::string& clip, float volume, bool loop, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }
    bool IsMusicPlaying() const override;
    std::string MusicClip() const override { return musicClip_; }

    int PlayEffect(const std::string& clip, float volume, bool loop) override;
    void StopEffect(const std::string& clip, float fadeSeconds) override;
    void StopVoice(int voice, float fadeSeconds) override;
    void StopAllEffects() override;
    bool IsPlaying(const std::string& clip) const override;
    bool IsVoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    int PlayingCount() const override;

private:
    MixerAudio() = default;
    // chunk and music stay null until decoded or opened; a clip used both ways has both.
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        float length = 0;
    };
    // Stays as it is when the sound ends, until the next one on that channel replaces it; voice 0
    // means none yet.
    struct Channel {
        int voice = 0;
        std::string clip;
    };
    Mix_Chunk* ChunkOf(Clip& c);
    void HaltOrFade(int channel, float fadeSeconds);

    std::map<std::string, Clip> clips_;
    std::vector<Channel> channels_;
    std::string musicClip_;
    float musicVolume_ = 1;
    // Starts at 1 because PlayEffect returns 0 for failure.
    int nextVoice_ = 1;
    bool ownsAudio_ = false;
};

}  // namespace eng
