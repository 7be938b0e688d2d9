#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace eng {

// Plays nothing, but keeps the books: an effect "plays" for its clip's length (forever when looping, until
// a fade ends when stopped with one), the music likewise. Time is the current scene's real time (fixed
// steps in headless runs), or a clock given for tests.
class SilentAudio final : public AudioEngine {
public:
    using Clock = std::function<double()>;
    explicit SilentAudio(Clock clock = {});
    ~SilentAudio() override;

    bool IsSilent() const override { return true; }
    bool LoadClip(const std::string& name, const std::string& path) override;
    // A clip known by length only (tests, or sounds made in memory).
    void AddClip(const std::string& name, float lengthSeconds);
    bool HasClip(const std::string& name) const override;
    float ClipLength(const std::string& name) const override;
    std::vector<std::string> ClipNames() const override;

    bool PlayMusic(const std::string& clip, float volume, bool loop, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    float MusicVolume() const override { return musicVolume_; }
    bool IsMusicPlaying() const override;
    std::string MusicClip() const override { return musicName_; }

    int PlayEffect(const std::string& clip, float volume, bool loop) override;
    void StopEffect(const std::string& clip, float fadeSeconds) override;
    void StopVoice(int voice, float fadeSeconds) override;
    void StopAllEffects() override;
    bool IsPlaying(const std::string& clip) const override;
    bool IsVoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    int PlayingCount() const override;

    // The books a test reads: the effects started (known clips only), in order, at least the last
    // kKeptStartedEffects of them, and may clear; and the looping effects not stopped.
    static constexpr std::size_t kKeptStartedEffects = 1024;
    std::vector<std::string>& StartedEffects() { return started_; }
    std::vector<std::string> Loops() const;

private:
    struct Voice {
        int id = 0;
        std::string clip;
        double endsAt = 0;  // infinity while looping
        float volume = 1;
    };
    double Now() const;
    void Stop(Voice& v, float fadeSeconds);

    Clock clock_;
    mutable double lastRaw_ = 0, offset_ = 0;
    mutable std::map<std::string, float> clips_;
    mutable std::map<std::string, std::string> unread_;  // clips whose file header is still to be read
    // Reads the headers of named clips on a thread of its own, so a clip's first start seldom opens its file.
    class HeaderReader;
    std::unique_ptr<HeaderReader> reader_;
    static constexpr std::size_t kVoicesAhead = 64;  // room kept from the start: far more than sound at once
    std::vector<Voice> voices_;
    Voice music_;  // keeps the clip while a fade-out runs
    std::string musicName_;
    float musicVolume_ = 1;
    int nextId_ = 1;
    std::vector<std::string> started_;
};

}  // namespace eng
