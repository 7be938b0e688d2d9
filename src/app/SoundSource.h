#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/AudioPlayer.h"
#include "app/ISoundPlayer.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// The pool of effect players under one root object. Idle players are taken from the front and returned
// to the back; finished players (not looping, no longer playing) are reclaimed by Update. A maximum below 1
// means no limit.
class SoundSource {
public:
    struct AudioSourceInfo {
        std::shared_ptr<eng::AudioClip> clip;
        eng::Handle<AudioPlayer> source;
        eng::Handle<eng::Node> go;  // "sound_{n}" under the root
    };

    class SoundPlayer final : public ISoundPlayer {
    public:
        SoundPlayer(std::shared_ptr<AudioSourceInfo> info, SoundSource* owner, std::string name)
            : audioSourceInfo(std::move(info)), soundSource(owner), name(std::move(name)) {}

        const std::string& Name() const override { return name; }
        bool IsPlaying() const override;
        bool Is2D() const override;
        void Is2D(bool flat) override;
        float Volume() const override;
        void Volume(float volume) override;
        bool Loop() const override;
        void Loop(bool loop) override;
        void Play(std::shared_ptr<eng::AudioClip> clip) override;
        void Play(const std::string& soundName) override;
        void Stop() override;
        void Release() override;

        std::shared_ptr<AudioSourceInfo> audioSourceInfo;
        SoundSource* soundSource;
        std::string name;
    };

    SoundSource(eng::Node* root, int initialCount, int maxCount);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // An idle player, activated and marked in use; null when the maximum is reached.
    std::shared_ptr<AudioSourceInfo> PopSource();
    // Stops, resets and returns a player.
    void PushSource(const std::shared_ptr<AudioSourceInfo>& info);
    void StopAll();
    // Every in-use player of that clip leaves the pool's in-use list at once; with fade it fades out over
    // 0.25 s from its current volume before it is idle again.
    void Stop(const std::string& clipName, bool isFade);
    void Stop(const std::shared_ptr<eng::AudioClip>& clip, bool isFade);
    bool IsPlaying(const std::string& clipName) const;
    // The per-frame step: reclaims finished players and moves the fades on by dt seconds.
    void Update(float dt);

    ISoundPlayer* CreateSoundPlayer(std::string name = {});
    void StopAndReleaseSoundPlayer(const std::string& name);
    void ReleaseSoundPlayer(SoundPlayer* player);

    std::vector<std::shared_ptr<AudioSourceInfo>> m_AudioSourceIdleList;
    std::vector<std::shared_ptr<AudioSourceInfo>> m_AudioSourceUsingList;
    std::vector<std::unique_ptr<SoundPlayer>> m_SoundPlayerList;
    eng::Handle<eng::Node> m_Root;
    int m_MaxCount = -1;

    // Players fading out after a stop: not in either list until the fade ends.
    struct Fade {
        std::shared_ptr<AudioSourceInfo> info;
        float startVolume = 1;
        float elapsed = 0;
    };
    std::vector<Fade> m_Fading;

    static constexpr float kStopFadeSeconds = 0.25f;

    int TotalCount() const {
        return static_cast<int>(m_AudioSourceIdleList.size() + m_AudioSourceUsingList.size() + m_Fading.size());
    }

    // Players built ahead (outside the scene, unnumbered) for the next new ones.
    int AheadCount() const { return static_cast<int>(ahead_.size()); }
    static constexpr int kMostAhead = 16;

private:
    std::shared_ptr<AudioSourceInfo> Make();
    void MakeAhead();
    static void Reset(AudioSourceInfo& info);
    void StopMatching(bool (*match)(const AudioSourceInfo&, const void*), const void* what, bool isFade);

    int made_ = 0;
    // Copies of a fresh player, last to be placed first: Make places them in Create's order and numbering, so a
    // sound that needs one more player than ever before builds nothing in that frame.
    std::vector<std::unique_ptr<eng::Node>> ahead_;
    std::vector<std::shared_ptr<AudioSourceInfo>> aheadInfos_;
};
