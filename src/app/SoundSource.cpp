/*
 * Keeps effect players moving between three lists: idle, in use and fading. PopSource takes one
 * from idle, building one when none is left, and PushSource, StopAll, an unfaded stop or Update
 * resets it and puts it back. A stop with fade moves it to the fading list, where later Update
 * calls lower its volume and then return it. The maximum counts all three lists together, so a
 * fading player still holds its slot. Update has to run every frame, since it reclaims finished
 * players and ends fades.
 */
#include "app/SoundSource.h"

#include <algorithm>

#include "app/SoundDefine.h"
#include "app/SoundManager.h"
#include "engine/core/Format.h"

SoundSource::SoundSource(eng::Node* root, int initialCount, int maxCount) : m_Root(root), m_MaxCount(maxCount) {
    for (int i = 0; i < initialCount; ++i) m_AudioSourceIdleList.push_back(Make());
    // Runs after the loop because it clones the newest idle player and numbers on from made_; with
    // an initial count of 0 there is nothing to clone.
    MakeAhead();
}

void SoundSource::MakeAhead() {
    // Cloned from a player just made and reset, so a copy is what Make would build then.
    eng::Node* fresh = m_AudioSourceIdleList.empty() ? nullptr : m_AudioSourceIdleList.back()->go.Get();
    if (!fresh) return;
    int most = kMostAhead;
    // A maximum of 5 with 3 initial players leaves 2 copies; at or above the maximum the result is
    // zero or negative and the loop makes none.
    if (m_MaxCount >= 1) most = std::min(most, m_MaxCount - TotalCount());
    for (int i = 0; i < most; ++i) {
        auto copy = eng::Node::CloneAhead(fresh);
        if (!copy) break;
        copy->SetName(eng::Format("sound_{0}", made_ + i));
        ahead_.push_back(std::move(copy));
        aheadInfos_.push_back(std::make_shared<AudioSourceInfo>());
    }
    // Make takes from the back, so the lowest number must end up there: sound_3, sound_4, sound_5
    // becomes sound_5, sound_4, sound_3. The infos need no reversing, being blank and
    // interchangeable.
    std::reverse(ahead_.begin(), ahead_.end());
    const std::size_t all = static_cast<std::size_t>(TotalCount()) + ahead_.size();
    // Any list may come to hold all the players, so each gets room for the full count.
    m_AudioSourceIdleList.reserve(all);
    m_AudioSourceUsingList.reserve(all);
    m_Fading.reserve(all);
    if (eng::Node* root = m_Root.Get()) root->ReserveChildren(root->ChildCount() + static_cast<int>(ahead_.size()));
}

SoundSource::~SoundSource() = default;

// Both branches advance made_, so the names run on: after 3 initial players and 16 copies, the
// next one built is sound_19. The result is inactive and in no list yet; the caller adds it.
std::shared_ptr<SoundSource::AudioSourceInfo> SoundSource::Make() {
    std::shared_ptr<AudioSourceInfo> info;
    eng::Node* go = nullptr;
    AudioPlayer* player = nullptr;
    if (!ahead_.empty()) {
        go = eng::Node::Place(std::move(ahead_.back()), m_Root.Get());
        ahead_.pop_back();
        info = std::move(aheadInfos_.back());
        aheadInfos_.pop_back();
        ++made_;
        player = go->GetComponent<AudioPlayer>();
    } else {
        info = std::make_shared<AudioSourceInfo>();
        go = eng::Node::Create(eng::Format("sound_{0}", made_++), m_Root.Get());
        player = go->AddComponent<AudioPlayer>();
    }
    info->go = eng::Handle<eng::Node>(go);
    info->source = eng::Handle<AudioPlayer>(player);
    Reset(*info);
    return info;
}

void SoundSource::Reset(AudioSourceInfo& info) {
    info.clip = nullptr;
    if (AudioPlayer* p = info.source.Get()) {
        p->clip = nullptr;
        p->playOnAwake = false;
        p->SetLoop(false);
    }
    if (eng::Node* go = info.go.Get()) {
        go->SetActive(false);
        go->SetLocalPosition({0, 0, 0});
    }
}

std::shared_ptr<SoundSource::AudioSourceInfo> SoundSource::PopSource() {
    if (m_AudioSourceIdleList.empty()) {
        if (m_MaxCount >= 1 && TotalCount() >= m_MaxCount) return nullptr;
        m_AudioSourceIdleList.push_back(Make());
    }
    std::shared_ptr<AudioSourceInfo> info = m_AudioSourceIdleList.front();
    m_AudioSourceIdleList.erase(m_AudioSourceIdleList.begin());
    m_AudioSourceUsingList.push_back(info);
    if (eng::Node* go = info->go.Get()) go->SetActive(true);
    return info;
}

void SoundSource::PushSource(const std::shared_ptr<AudioSourceInfo>& info) {
    if (!info) return;
    if (AudioPlayer* p = info->source.Get(); p && p->IsPlaying()) p->Stop();
    Reset(*info);
    // Returning a player twice must not list it as idle twice, or two sounds would share it.
    if (std::find(m_AudioSourceIdleList.begin(), m_AudioSourceIdleList.end(), info) == m_AudioSourceIdleList.end())
        m_AudioSourceIdleList.push_back(info);
    std::erase(m_AudioSourceUsingList, info);
}

// Players already fading are left to finish in Update.
void SoundSource::StopAll() {
    for (auto& info : m_AudioSourceUsingList) {
        if (AudioPlayer* p = info->source.Get()) p->Stop();
        Reset(*info);
        m_AudioSourceIdleList.push_back(info);
    }
    m_AudioSourceUsingList.clear();
}

void SoundSource::StopMatching(bool (*match)(const AudioSourceInfo&, const void*), const void* what, bool isFade) {
    // Goes backwards so that erasing index i does not shift the entries still to be visited.
    for (std::size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        std::shared_ptr<AudioSourceInfo> info = m_AudioSourceUsingList[i];
        if (!match(*info, what)) continue;
        m_AudioSourceUsingList.erase(m_AudioSourceUsingList.begin() + static_cast<std::ptrdiff_t>(i));
        AudioPlayer* p = info->source.Get();
        if (isFade && p) {
            m_Fading.push_back(Fade{info, p->GetVolume(), 0});
        } else {
            if (p) p->Stop();
            Reset(*info);
            m_AudioSourceIdleList.push_back(info);
        }
    }
}

void SoundSource::Stop(const std::string& clipName, bool isFade) {
    StopMatching(
        [](const AudioSourceInfo& info, const void* name) {
            return info.clip && info.clip->GetName() == *static_cast<const std::string*>(name);
        },
        &clipName, isFade);
}

void SoundSource::Stop(const std::shared_ptr<eng::AudioClip>& clip, bool isFade) {
    // A null clip would otherwise match every in-use player that has no clip yet.
    if (!clip) return;
    StopMatching([](const AudioSourceInfo& info, const void* c) { return info.clip.get() == c; }, clip.get(), isFade);
}

// Goes by the in-use list, not by the audio: a fading clip no longer counts, while an ended one
// counts until Update reclaims it.
bool SoundSource::IsPlaying(const std::string& clipName) const {
    return std::any_of(m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(),
                       [&](const auto& info) { return info->clip && info->clip->GetName() == clipName; });
}

void SoundSource::Update(float dt) {
    for (std::size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        std::shared_ptr<AudioSourceInfo> info = m_AudioSourceUsingList[i];
        AudioPlayer* p = info->source.Get();
        // Looping players are kept even when silent. A popped player that neither loops nor plays
        // by the next Update is taken back, as is one whose component is gone.
        if (p && (p->GetLoop() || p->IsPlaying())) continue;
        Reset(*info);
        m_AudioSourceIdleList.push_back(info);
        m_AudioSourceUsingList.erase(m_AudioSourceUsingList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Fades run from the player's own volume, never louder, and always take 0.25 s.
    for (std::size_t i = 0; i < m_Fading.size();) {
        Fade& f = m_Fading[i];
        f.elapsed += dt;
        // Falls in a straight line: from volume 0.8, after 0.05 s, left is 0.8 and the volume
        // 0.64. Scaling startVolume rather than the current volume keeps the steps from
        // compounding.
        float left = 1.0f - f.elapsed / kStopFadeSeconds;
        AudioPlayer* p = f.info->source.Get();
        if (left > 0 && p) {
            p->SetVolume(f.startVolume * left);
            ++i;
            continue;
        }
        std::shared_ptr<AudioSourceInfo> info = f.info;
        if (p) p->Stop();
        Reset(*info);
        m_AudioSourceIdleList.push_back(info);
        // The next fade moves into slot i, so i stays as it is.
        m_Fading.erase(m_Fading.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

ISoundPlayer* SoundSource::CreateSoundPlayer(std::string name) {
    std::shared_ptr<AudioSourceInfo> info = PopSource();
    if (!info) return nullptr;
    m_SoundPlayerList.push_back(std::make_unique<SoundPlayer>(info, this, std::move(name)));
    // The pool owns the player; the pointer survives growth of the list but not the player's
    // release.
    return m_SoundPlayerList.back().get();
}

void SoundSource::StopAndReleaseSoundPlayer(const std::string& name) {
    for (auto& p : m_SoundPlayerList) {
        if (p->name == name) {
            p->Release();
            // Release has just erased an entry from the list being looped over, so the loop cannot
            // go on. Only the first player of that name is released.
            return;
        }
    }
}

void SoundSource::ReleaseSoundPlayer(SoundPlayer* player) {
    // A player reclaimed after its clip ended may already serve another effect: leave that one alone.
    const auto& info = player->audioSourceInfo;
    if (std::find(m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(), info) != m_AudioSourceUsingList.end())
        PushSource(info);
    // Comes last because info refers to a member of the player destroyed here.
    std::erase_if(m_SoundPlayerList, [player](const std::unique_ptr<SoundPlayer>& p) { return p.get() == player; });
}

bool SoundSource::SoundPlayer::IsPlaying() const {
    AudioPlayer* p = audioSourceInfo->source.Get();
    return p && p->IsPlaying();
}
bool SoundSource::SoundPlayer::Is2D() const {
    AudioPlayer* p = audioSourceInfo->source.Get();
    return !p || p->spatialBlend == 0;
}
void SoundSource::SoundPlayer::Is2D(bool flat) {
    if (AudioPlayer* p = audioSourceInfo->source.Get()) p->spatialBlend = flat ? 0.0f : 1.0f;
}
float SoundSource::SoundPlayer::Volume() const {
    AudioPlayer* p = audioSourceInfo->source.Get();
    return p ? p->GetVolume() : 0.0f;
}
void SoundSource::SoundPlayer::Volume(float volume) {
    if (AudioPlayer* p = audioSourceInfo->source.Get()) p->SetVolume(volume);
}
bool SoundSource::SoundPlayer::Loop() const {
    AudioPlayer* p = audioSourceInfo->source.Get();
    return p && p->GetLoop();
}
void SoundSource::SoundPlayer::Loop(bool loop) {
    if (AudioPlayer* p = audioSourceInfo->source.Get()) p->SetLoop(loop);
}
void SoundSource::SoundPlayer::Play(std::shared_ptr<eng::AudioClip> clip) {
    AudioPlayer* p = audioSourceInfo->source.Get();
    if (!p) return;
    p->Stop();
    // The clip is recorded here as well, because stopping and querying by clip look at the info
    // and not at the AudioPlayer.
    audioSourceInfo->clip = clip;
    p->clip = std::move(clip);
    p->Play();
}
void SoundSource::SoundPlayer::Play(const std::string& soundName) {
    SoundManager* sm = SoundManager::InstanceNotAutoCreate();
    // Without a manager the clip is null, which still stops the current sound and clears the clip.
    Play(sm ? sm->GetAudioClip(soundName, SoundType::Sound) : nullptr);
}
// Does not return the player itself: Update reclaims it later, but not while its loop flag is set.
void SoundSource::SoundPlayer::Stop() {
    if (AudioPlayer* p = audioSourceInfo->source.Get()) p->Stop();
}
// Destroys this object, so nothing may use it or its members afterwards.
void SoundSource::SoundPlayer::Release() { soundSource->ReleaseSoundPlayer(this); }
