/*
 * Plays the game's background music and sound effects and keeps the player's on/off settings in
 * step with them. Music goes through one looping player whose volume the fade routines move frame
 * by frame, with a single stored routine handle so that a new fade replaces the old one. Effects
 * become a play request, pass a per-frame duplicate filter and then take a player from the effect
 * source. Both kinds look their clips up by name in one cache, filled at start and extended on
 * demand through ResourceManager. OnInit must have run first: until then the music handle and the
 * effect source are empty, and calls that need them do nothing or report failure.
 */
#include "app/SoundManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/Vibration.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// Lower bound for the fade divisor, so a fade time of 0 or less doesn't divide by zero. With 0 s
// and a 0.016 s frame, progress jumps to 160 and is clamped to 1: the fade reaches its end volume
// in one step.
constexpr float kMinFadeSeconds = 0.0001f;

ISoundSettings* Settings() { return SoundManager::settings; }
// Without a settings object music counts as off; EffectsOn does the same for effects.
bool MusicOn() {
    ISoundSettings* g = Settings();
    return g && g->bgMusic();
}
bool EffectsOn() {
    ISoundSettings* g = Settings();
    return g && g->effectMusic();
}

// The engine's audio knows clips by name; a clip loaded from a file is handed over once.
void MakeKnown(const std::shared_ptr<eng::AudioClip>& clip) {
    if (!clip) return;
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    // Only a clip with a file behind it can be handed over, and the HasClip test keeps repeated
    // lookups from loading it again.
    if (!audio.HasClip(clip->GetName()) && !clip->FilePath().empty())
        audio.LoadClip(clip->GetName(), clip->FilePath().string());
}

// A node that already has this name is reused and moved under the parent, wherever it was before.
eng::Node* FindOrCreate(const char* name, eng::Node* parent) {
    eng::Node* node = eng::Node::Find(name, true);
    if (!node) node = eng::Node::Create(name, parent);
    node->SetParent(parent);
    return node;
}

// Returns 0 without a scene, which makes a fade stand still rather than jump.
float FrameTime() {
    eng::Scene* s = eng::Scene::CurrentOrNull();
    return s ? s->deltaTime : 0.0f;
}

}  // namespace

SoundManager::~SoundManager() = default;

void SoundManager::OnInit() {
    eng::Node* bgmNode = FindOrCreate("[_BGM]", GetNode());
    AudioPlayer* bgm = bgmNode->GetOrAddComponent<AudioPlayer>();
    bgm->music = true;
    bgm->playOnAwake = false;
    bgm->spatialBlend = 0;
    m_BGM = eng::Handle<AudioPlayer>(bgm);

    eng::Node* soundNode = FindOrCreate("[_SOUND]", GetNode());
    m_SoundRoot = eng::Handle<eng::Node>(soundNode);
    m_SoundSource = std::make_unique<SoundSource>(soundNode, kInitialEffectPlayers, -1);

    LoadSounds();
    DontDes = true;
    // The duplicate filter in Queue depends on this routine: without it a name, once queued, would
    // stay in the list and never sound again.
    StartRoutine(ClearPlayListAtEndOfFrame(eng::Handle<SoundManager>(this)));
}

void SoundManager::OnDestroy() {
    // The base goes first, as SceneSingleton asks; it frees the instance slot. Once the effect
    // source is gone, the effect methods find it null and turn into no-ops.
    SceneSingleton::OnDestroy();
    m_SoundSource.reset();
}

void SoundManager::LoadSounds() {
    for (auto& clip : ResourceManager::BuiltInResources().LoadAll<eng::AudioClip>(SoundDefine::soundsPaths_Ori)) {
        if (!clip) continue;
        // When two clips share a name the first one stays in the cache and the later one is only
        // logged.
        if (m_AudioClipsDic.count(clip->GetName())) {
            ZelmorDebug::LogWarningFormat(
                "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = {0}", clip->GetName());
            continue;
        }
        MakeKnown(clip);
        m_AudioClipsDic[clip->GetName()] = clip;
    }
}

// Returns the cached clip or loads it, e.g. "click" from "Sounds/click". The cache key is the bare
// name without the sound type, so a name found once gives the same clip for music and effects. A
// failed load returns null and isn't stored, so the next call tries again.
std::shared_ptr<eng::AudioClip> SoundManager::GetAudioClip(const std::string& soundName, SoundType soundType) {
    if (soundName.empty()) return nullptr;
    if (auto it = m_AudioClipsDic.find(soundName); it != m_AudioClipsDic.end()) {
        if (it->second) return it->second;
        m_AudioClipsDic.erase(it);
    }
    std::string path = soundType == SoundType::Sound   ? SoundDefine::soundsPaths_Sound + soundName
                       : soundType == SoundType::Music ? SoundDefine::soundsPaths_Music + soundName
                                                       : soundName;
    ResourceManager* resources = ResourceManager::Instance();
    std::shared_ptr<eng::AudioClip> clip = resources ? resources->Load<eng::AudioClip>(path) : nullptr;
    if (!clip) return nullptr;
    MakeKnown(clip);
    m_AudioClipsDic[soundName] = clip;
    return clip;
}

// The early return on an unchanged setting means listeners hear only real changes. The setting is
// written before the event, so a listener that reads it sees the new value. The other switches
// follow the same pattern.
void SoundManager::DisableBGM() {
    ISoundSettings* g = Settings();
    if (!g || !g->bgMusic()) return;
    g->bgMusic(false);
    if (AudioPlayer* bgm = m_BGM.Get()) bgm->Stop();
    onBGMEnableChanged.Invoke(false);
}

void SoundManager::EnableBGM() {
    ISoundSettings* g = Settings();
    if (!g || g->bgMusic()) return;
    g->bgMusic(true);
    // The clip stays assigned while music is off, including one chosen during that time by
    // AssignBGM, so switching music on starts the latest choice.
    if (AudioPlayer* bgm = m_BGM.Get(); bgm && bgm->clip) bgm->Play();
    onBGMEnableChanged.Invoke(true);
}

void SoundManager::DisableSound() {
    ISoundSettings* g = Settings();
    if (!g || !g->effectMusic()) return;
    if (m_SoundSource) m_SoundSource->StopAll();
    g->effectMusic(false);
    onSoundEnableChanged.Invoke(false);
}

void SoundManager::EnableSound() {
    ISoundSettings* g = Settings();
    if (!g || g->effectMusic()) return;
    g->effectMusic(true);
    onSoundEnableChanged.Invoke(true);
}

void SoundManager::DisableShake() {
    ISoundSettings* g = Settings();
    if (!g || !g->shake()) return;
    if (m_SoundSource) m_SoundSource->StopAll();
    g->shake(false);
    onShakedEnableChanged.Invoke(false);
}

void SoundManager::EnableShake() {
    ISoundSettings* g = Settings();
    if (!g || g->shake()) return;
    g->shake(true);
    onShakedEnableChanged.Invoke(true);
}

float SoundManager::BGMVolume() const {
    const AudioPlayer* bgm = m_BGM.Get();
    return bgm ? bgm->GetVolume() : 0;
}

// Replaces clip, volume and looping in one go. With music switched off everything is still
// assigned and only Play is left out, which is what lets EnableBGM start it later.
void SoundManager::AssignBGM(std::shared_ptr<eng::AudioClip> clip, float volume) {
    AudioPlayer* bgm = m_BGM.Get();
    if (!bgm) return;
    bgm->Stop();
    bgm->clip = std::move(clip);
    bgm->SetVolume(volume);
    bgm->SetLoop(true);
    bgm->spatialBlend = 0;
    if (MusicOn()) bgm->Play();
}

bool SoundManager::PlayBGM(const std::string& soundName, float volume) {
    return PlayBGM(GetAudioClip(soundName, SoundType::Music), volume);
}

// True means the clip was assigned, not that it can be heard: it is also returned while music is
// off. A null clip, such as an unknown name gives, leaves the current music untouched.
bool SoundManager::PlayBGM(std::shared_ptr<eng::AudioClip> clip, float volume) {
    if (!clip || !m_BGM) return false;
    AssignBGM(std::move(clip), volume);
    return true;
}

void SoundManager::PlayDefaultBGM() {
    ISoundSettings* g = Settings();
    std::string clip = g ? g->DefaultBGM() : std::string();
    if (clip.empty()) return;
    PlayBGM(clip, 1);
}

void SoundManager::PlayNowSkinPackBGM() {
    ISoundSettings* g = Settings();
    if (std::string clip = g ? g->SkinPackBGM() : std::string(); !clip.empty()) {
        PlayBGM(clip, 1);
        return;
    }
    ZelmorDebug::LogWarning("当前皮肤包没有bgm，播放默认");
    PlayDefaultBGM();
}

void SoundManager::SetBGMVolume(float volume) {
    if (AudioPlayer* bgm = m_BGM.Get()) bgm->SetVolume(volume);
}

// Keeping the clip lets EnableBGM play it again later; clearing it leaves EnableBGM nothing to
// start.
void SoundManager::StopBGM(bool clearCurrentClip) {
    AudioPlayer* bgm = m_BGM.Get();
    if (!bgm) return;
    if (bgm->IsPlaying()) bgm->Stop();
    if (clearCurrentClip) bgm->clip = nullptr;
}

bool SoundManager::IsBGMPlaying() const {
    const AudioPlayer* bgm = m_BGM.Get();
    return bgm && bgm->IsPlaying();
}

bool SoundManager::IsBGMPlayingWith(const std::string& soundName) const {
    const AudioPlayer* bgm = m_BGM.Get();
    return bgm && bgm->clip && bgm->clip->GetName() == soundName && bgm->IsPlaying();
}

bool SoundManager::IsBGMPlayingWith(const std::shared_ptr<eng::AudioClip>& clip) const {
    const AudioPlayer* bgm = m_BGM.Get();
    return bgm && clip && bgm->clip == clip && bgm->IsPlaying();
}

void SoundManager::StopFade() {
    if (m_CurrentBGMFadeRoutine.Valid()) StopRoutine(m_CurrentBGMFadeRoutine);
    m_CurrentBGMFadeRoutine = {};
}

// Stopping the previous fade first keeps two routines from writing the volume in the same frames.
void SoundManager::StartFade(eng::Routine routine) {
    StopFade();
    m_CurrentBGMFadeRoutine = StartRoutine(std::move(routine));
}

void SoundManager::PlayBGMFadeIn(const std::string& soundName, float fadeInTime, float volume,
                                 std::function<void()> onFinish) {
    PlayBGMFadeIn(GetAudioClip(soundName, SoundType::Music), fadeInTime, volume, std::move(onFinish));
}

void SoundManager::PlayBGMFadeIn(std::shared_ptr<eng::AudioClip> clip, float fadeInTime, float volume,
                                 std::function<void()> onFinish) {
    if (!clip || !m_BGM) return;
    // The old fade has to end before the clip changes, since it could otherwise alter the volume
    // of the new clip or stop it. The new clip then starts at volume 0.
    StopFade();
    AssignBGM(std::move(clip), 0);
    StartFade(FadeIn(eng::Handle<SoundManager>(this), fadeInTime, volume, std::move(onFinish)));
}

void SoundManager::StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish) {
    StartFade(FadeOut(eng::Handle<SoundManager>(this), fadeOutTime, std::move(onFinish)));
}

void SoundManager::CrossFadeBGM(const std::string& soundName, float fadeOutTime, float fadeInTime, float volume) {
    CrossFadeBGM(GetAudioClip(soundName, SoundType::Music), fadeOutTime, fadeInTime, volume);
}

void SoundManager::CrossFadeBGM(std::shared_ptr<eng::AudioClip> clip, float fadeOutTime, float fadeInTime,
                                float volume) {
    // Music that is already playing this clip goes on without a restart. A null clip never
    // matches, so it fades the current music out and then starts nothing.
    if (IsBGMPlayingWith(clip)) return;
    eng::Handle<SoundManager> self(this);
    // The callback holds a handle instead of a bare pointer, because the manager may be destroyed
    // before the fade-out ends.
    StopBGMFadeOut(fadeOutTime, [self, clip, fadeInTime, volume] {
        if (SoundManager* me = self.Get()) me->PlayBGMFadeIn(clip, fadeInTime, volume);
    });
}

// Progress is tested before it is advanced, so the full volume lasts one yield before onFinish
// runs. With 1 s, volume 0.8 and frames of 0.25 s the volume goes 0.2, 0.4, 0.6, 0.8, and the
// fifth step finishes.
eng::Routine SoundManager::FadeIn(eng::Handle<SoundManager> self, float fadeInTime, float volume,
                                  std::function<void()> onFinish) {
    float p = 0;
    float span = std::max(fadeInTime, kMinFadeSeconds);
    while (true) {
        SoundManager* me = self.Get();
        if (!me) co_return;
        if (p >= 1) {
            // The handle is cleared before onFinish because the callback may start another fade:
            // StopFade would otherwise try to stop this very routine, and clearing afterwards
            // would wipe the new fade's handle.
            me->m_CurrentBGMFadeRoutine = {};
            if (onFinish) onFinish();
            co_return;
        }
        p += FrameTime() / span;
        me->SetBGMVolume(std::clamp(p, 0.0f, 1.0f) * volume);
        co_yield nullptr;
    }
}

eng::Routine SoundManager::FadeOut(eng::Handle<SoundManager> self, float fadeOutTime, std::function<void()> onFinish) {
    SoundManager* me = self.Get();
    // With nothing playing there is nothing to fade, but onFinish still runs. A cross fade
    // therefore goes straight on to its fade-in, also when music is switched off.
    if (!me || !me->IsBGMPlaying()) {
        if (me) me->m_CurrentBGMFadeRoutine = {};
        if (onFinish) onFinish();
        co_return;
    }
    // The fade scales down from the volume found here, not from 1. Starting at 0.8 over 0.5 s with
    // 0.1 s frames, the first step gives 0.8 * (1 - 0.2) = 0.64.
    float start = me->m_BGM->GetVolume();
    float p = 0;
    float span = std::max(fadeOutTime, kMinFadeSeconds);
    while (true) {
        // Fetched again after each yield, since the manager can go away between frames.
        me = self.Get();
        if (!me) co_return;
        if (p >= 1) {
            if (AudioPlayer* bgm = me->m_BGM.Get()) bgm->Stop();
            me->m_CurrentBGMFadeRoutine = {};
            if (onFinish) onFinish();
            co_return;
        }
        p += FrameTime() / span;
        me->SetBGMVolume(start * (1 - std::clamp(p, 0.0f, 1.0f)));
        co_yield nullptr;
    }
}

bool SoundManager::PlaySound2D(const std::string& soundName, float volume, bool isLoop) {
    // Tested before the lookup so that no clip is loaded while effects are off; the overload tests
    // again for callers that pass a clip directly.
    if (!EffectsOn()) return false;
    return PlaySound2D(GetAudioClip(soundName, SoundType::Sound), volume, isLoop);
}

bool SoundManager::PlaySound2D(std::shared_ptr<eng::AudioClip> clip, float volume, bool isLoop) {
    if (!EffectsOn() || !clip) return false;
    SoundPlayInfo info;
    // The name has to be read before the clip is moved away on the next step.
    info.soundName = clip->GetName();
    info.clip = std::move(clip);
    info.volume = volume;
    info.isLoop = isLoop;
    return Queue(std::move(info));
}

bool SoundManager::PlaySound3D(const std::string& soundName, eng::Vec3 position, float volume, bool isLoop) {
    if (!EffectsOn()) return false;
    return PlaySound3D(GetAudioClip(soundName, SoundType::Sound), position, volume, isLoop);
}

bool SoundManager::PlaySound3D(std::shared_ptr<eng::AudioClip> clip, eng::Vec3 position, float volume, bool isLoop) {
    if (!EffectsOn() || !clip) return false;
    SoundPlayInfo info;
    info.soundName = clip->GetName();
    info.clip = std::move(clip);
    info.is3D = true;
    info.position = position;
    info.volume = volume;
    info.isLoop = isLoop;
    return Queue(std::move(info));
}

// Lets a sound through once per frame, matching by name or by clip. If "coin" is requested three
// times in a frame, the first request decides volume, position and looping, and the other two
// return true without a second playback.
bool SoundManager::Queue(SoundPlayInfo info) {
    for (const SoundPlayInfo& queued : m_SoundPlayList)
        if (queued.soundName == info.soundName || queued.clip == info.clip) return true;  // sounding this frame
    m_SoundPlayList.push_back(info);
    if (m_PlayMode == PlayMode::Immediate) PlaySoundInfo(m_SoundPlayList.back());
    return true;
}

// Failures here are silent: without a free slot or a live player the sound is dropped, although
// Queue has already answered true.
void SoundManager::PlaySoundInfo(const SoundPlayInfo& info) {
    if (!EffectsOn() || !m_SoundSource) return;
    std::shared_ptr<SoundSource::AudioSourceInfo> slot = m_SoundSource->PopSource();
    if (!slot) return;
    AudioPlayer* player = slot->source.Get();
    if (!player) return;
    slot->clip = info.clip;
    player->clip = info.clip;
    player->SetVolume(info.volume);
    player->SetLoop(info.isLoop);
    if (info.is3D) {
        if (eng::Node* go = slot->go.Get()) go->SetPosition(info.position);
        player->spatialBlend = 1;
        player->Play();
    } else {
        // The blend is written in both branches so that a player last used for a positioned sound
        // doesn't stay 3D.
        player->spatialBlend = 0;
        if (info.isLoop) {
            player->Play();
        } else {
            // The volume applies once: player volume v with a one-shot scale of 1 sounds at v.
            player->PlayOneShot(info.clip, 1);
        }
    }
}

void SoundManager::StopSound(const std::string& clipName, bool isFade) {
    if (m_SoundSource) m_SoundSource->Stop(clipName, isFade);
}

void SoundManager::StopSound(const std::shared_ptr<eng::AudioClip>& clip, bool /*isFade*/) {
    if (m_SoundSource) m_SoundSource->Stop(clip, true);
}

void SoundManager::StopAllSound() {
    if (m_SoundSource) m_SoundSource->StopAll();
}

bool SoundManager::IsSoundPlaying(const std::string& soundName) const {
    return m_SoundSource && m_SoundSource->IsPlaying(soundName);
}

ISoundPlayer* SoundManager::CreateSoundPlayer() { return m_SoundSource ? m_SoundSource->CreateSoundPlayer() : nullptr; }

ISoundPlayer* SoundManager::CreateSoundPlayer(const std::string& name) {
    return m_SoundSource ? m_SoundSource->CreateSoundPlayer(name) : nullptr;
}

void SoundManager::StopAndReleaseSoundPlayer(const std::string& name) {
    if (m_SoundSource) m_SoundSource->StopAndReleaseSoundPlayer(name);
}

void SoundManager::PlayVibrate() {
    try {
        eng::Vibration::Play();
    } catch (...) {
        // A device without vibration is not the caller's problem.
    }
}

void SoundManager::Update() {
    // The effect source is no component here, so it gets its frame time from this call.
    if (m_SoundSource) m_SoundSource->Update(FrameTime());
}

// Waits before the first clear, so requests made during a frame are compared with each other until
// that frame ends. The loop ends by itself once the handle no longer finds the manager.
eng::Routine SoundManager::ClearPlayListAtEndOfFrame(eng::Handle<SoundManager> self) {
    while (true) {
        co_yield eng::WaitForEndOfFrameInstruction{};
        SoundManager* me = self.Get();
        if (!me) co_return;
        me->m_SoundPlayList.clear();
    }
}
