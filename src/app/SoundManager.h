#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AudioPlayer.h"
#include "app/ISoundPlayer.h"
#include "app/ISoundSettings.h"
#include "app/SceneSingleton.h"
#include "app/SoundDefine.h"
#include "app/SoundSource.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"

// The one music track and the sound effects by clip name, vibration, and the three player switches
// (music, effects, vibration), stored through the installed settings and read on every play; without
// settings every switch reads off. One clip sounds
// at most once per frame however many callers ask for it. All clips of "Sounds" are known from creation.
//
//   SoundManager::Instance()->PlaySound2D("sfx_merge");
//   if (GlobalDataManager::Instance()->shake()) SoundManager::Instance()->PlayVibrate();
class SoundManager : public SceneSingleton<SoundManager> {
    ENG_COMPONENT(SoundManager)
public:
    enum class PlayMode { Immediate };

    struct SoundPlayInfo {
        std::string soundName;
        std::shared_ptr<eng::AudioClip> clip;
        bool is3D = false;
        eng::Vec3 position{};
        float volume = 1;
        PlayMode playMode = PlayMode::Immediate;
        bool isLoop = false;
    };

    static constexpr int kInitialEffectPlayers = 3;
    // The player's switches and music choice (weak: the player layer installs one that lives for the process).
    static inline ISoundSettings* settings = nullptr;

    SoundManager() { WantUpdate(); }
    SoundManager(const SoundManager& other) : SceneSingleton(other) { WantUpdate(); }
    ~SoundManager() override;

    std::map<std::string, std::shared_ptr<eng::AudioClip>> m_AudioClipsDic;
    eng::Handle<AudioPlayer> m_BGM;
    eng::Handle<eng::Node> m_SoundRoot;
    std::unique_ptr<SoundSource> m_SoundSource;
    std::vector<SoundPlayInfo> m_SoundPlayList;
    PlayMode m_PlayMode = PlayMode::Immediate;
    eng::RoutineHandle m_CurrentBGMFadeRoutine;

    eng::Event<bool> onBGMEnableChanged;
    eng::Event<bool> onSoundEnableChanged;
    eng::Event<bool> onShakedEnableChanged;

    void DisableBGM();
    void EnableBGM();  // starts the assigned clip from the beginning; callers then set the volume to 0.7
    void DisableSound();
    void EnableSound();
    void DisableShake();  // also stops the playing effects
    void EnableShake();

    bool PlayBGM(const std::string& soundName, float volume = 1);
    bool PlayBGM(std::shared_ptr<eng::AudioClip> clip, float volume = 1);
    void PlayDefaultBGM();
    void PlayNowSkinPackBGM();
    void SetBGMVolume(float volume);
    float BGMVolume() const;  // 0 without a music player
    void StopBGM(bool clearCurrentClip = false);
    bool IsBGMPlaying() const;
    bool IsBGMPlayingWith(const std::string& soundName) const;
    bool IsBGMPlayingWith(const std::shared_ptr<eng::AudioClip>& clip) const;
    void PlayBGMFadeIn(const std::string& soundName, float fadeInTime, float volume = 1,
                       std::function<void()> onFinish = {});
    void PlayBGMFadeIn(std::shared_ptr<eng::AudioClip> clip, float fadeInTime, float volume = 1,
                       std::function<void()> onFinish = {});
    void StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish = {});
    void CrossFadeBGM(const std::string& soundName, float fadeOutTime, float fadeInTime, float volume = 1);
    void CrossFadeBGM(std::shared_ptr<eng::AudioClip> clip, float fadeOutTime, float fadeInTime, float volume = 1);

    bool PlaySound2D(const std::string& soundName, float volume = 1, bool isLoop = false);
    bool PlaySound2D(std::shared_ptr<eng::AudioClip> clip, float volume = 1, bool isLoop = false);
    bool PlaySound3D(const std::string& soundName, eng::Vec3 position, float volume = 1, bool isLoop = false);
    bool PlaySound3D(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, float volume = 1, bool isLoop = false);
    void StopSound(const std::string& clipName, bool isFade = false);
    void StopSound(const std::shared_ptr<eng::AudioClip>& clip, bool isFade = true);  // always fades
    void StopAllSound();
    bool IsSoundPlaying(const std::string& soundName) const;
    ISoundPlayer* CreateSoundPlayer();
    ISoundPlayer* CreateSoundPlayer(const std::string& name);
    void StopAndReleaseSoundPlayer(const std::string& name);

    // One haptic pulse; never checks the vibration switch (callers do) and never fails.
    void PlayVibrate();

    // The clip of that name (cached), loaded from "Sounds/" for both types, or the bare name otherwise.
    std::shared_ptr<eng::AudioClip> GetAudioClip(const std::string& soundName, SoundType soundType);

    void Update() override;
    void OnDestroy() override;

protected:
    void OnInit() override;

private:
    void LoadSounds();
    void PlaySoundInfo(const SoundPlayInfo& info);
    bool Queue(SoundPlayInfo info);
    void StartFade(eng::Routine routine);
    void StopFade();
    static eng::Routine FadeIn(eng::Handle<SoundManager> self, float fadeInTime, float volume,
                               std::function<void()> onFinish);
    static eng::Routine FadeOut(eng::Handle<SoundManager> self, float fadeOutTime, std::function<void()> onFinish);
    static eng::Routine ClearPlayListAtEndOfFrame(eng::Handle<SoundManager> self);
    void AssignBGM(std::shared_ptr<eng::AudioClip> clip, float volume);
};
