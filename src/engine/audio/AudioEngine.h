#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Music (one track) and sound effects (pooled voices), clips by name. Two back ends with this API:
// SDL2_mixer for windowed runs and a silent one for headless runs, which still tracks what would be
// playing from the clips' lengths so that polling behaves alike.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The engine in use: a silent one until another is installed.
    static AudioEngine& Get();
    static void Install(std::unique_ptr<AudioEngine> engine);  // null puts a silent one back
    // Opens an engine on its own thread while the caller goes on (a sound device can take a tenth of a
    // second to open); the first Get or Install after waits for it, installs it (a silent one when `open`
    // gives none) and loads the clips of `clipDir` into it.
    static void InstallInBackground(std::function<std::unique_ptr<AudioEngine>()> open, std::string clipDir);
    // SDL2_mixer on the default device; null (with a warning) when there is no sound device.
    static std::unique_ptr<AudioEngine> CreateMixer();
    static std::unique_ptr<AudioEngine> CreateSilent();

    virtual bool IsSilent() const = 0;

    // Clips are named after their file stem ("Sounds/Drop.wav" -> "Drop"). A second clip of a known
    // name is skipped with a warning. Returns how many clips were added.
    int LoadClipsFrom(const std::string& dir);
    virtual bool LoadClip(const std::string& name, const std::string& path) = 0;
    virtual bool HasClip(const std::string& name) const = 0;
    virtual float ClipLength(const std::string& name) const = 0;  // seconds; 0 when unknown
    virtual std::vector<std::string> ClipNames() const = 0;

    // Music. Playing a track replaces the current one; false when the clip is unknown.
    virtual bool PlayMusic(const std::string& clip, float volume = 1, bool loop = true, float fadeInSeconds = 0) = 0;
    virtual void StopMusic(float fadeOutSeconds = 0) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual bool IsMusicPlaying() const = 0;    // true while fading out
    virtual std::string MusicClip() const = 0;  // the track last started, empty after StopMusic

    // Effects. PlayEffect gives a voice id (> 0), or 0 when the clip is unknown or nothing can play.
    virtual int PlayEffect(const std::string& clip, float volume = 1, bool loop = false) = 0;
    virtual void StopEffect(const std::string& clip, float fadeSeconds = 0) = 0;  // every voice of the clip
    virtual void StopVoice(int voice, float fadeSeconds = 0) = 0;
    virtual void StopAllEffects() = 0;
    virtual bool IsPlaying(const std::string& clip) const = 0;  // any voice of the clip, fades included
    virtual bool IsVoicePlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual int PlayingCount() const = 0;

    // Length of a RIFF/WAVE file from its header; 0 when it is not one.
    static float WavFileLength(const std::string& path);
};

}  // namespace eng
