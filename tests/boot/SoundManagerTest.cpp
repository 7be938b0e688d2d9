/*
 * Plays effects and music through the one SoundManager of a started game and checks the outcome
 * from several sides. A request goes through the manager to its SoundSource, which keeps players
 * in an in-use and an idle list; the test audio device says what really sounds, and the store
 * holds the switches. Time moves only through Frames, at 60 to the second, so fades and finished
 * clips show up only after it is called. The tests read the manager's own fields, so a change to
 * the pool or to the fade routine reaches them directly.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "engine/audio/Vibration.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/ButtonSoundHook.h"

namespace startuptest {
namespace {

class SoundTest : public StartupTest {
protected:
    SoundManager& Sound() { return *SoundManager::Instance(); }
    // Counts players in the in-use list, not what can be heard: an effect that is fading out has
    // already left this list but still sounds.
    std::size_t InUse() { return Sound().m_SoundSource->m_AudioSourceUsingList.size(); }
    std::size_t Idle() { return Sound().m_SoundSource->m_AudioSourceIdleList.size(); }
    // Can be called again within a test: the tables are read anew, which is how an overridden
    // table takes effect.
    void LoadTables() { TabrelConfigController::Instance()->InitData(); }
};

// Keeps the values an on/off event sends, in order, so a test can tell "no event" from "an event
// with the same value". The callback holds this object's address, so a Recorder must stay where it
// was built and not be copied or moved. The list is declared before the subscription so that it
// exists before the first value can arrive and outlives the subscription on destruction.
struct Recorder {
    std::vector<bool> values;
    eng::Subscription subscription;
    explicit Recorder(eng::Event<bool>& e) : subscription(e.Subscribe([this](bool v) { values.push_back(v); })) {}
};

}  // namespace

TEST_F(SoundTest, OneClipSoundsOncePerFrameHoweverOftenItIsAsked) {
    Frames(1);
    EXPECT_EQ(Idle(), 3u);
    // Repeats within the frame still return true, though they take no further player. A name, a
    // clip object and a 3D request for sfx_merge all count as the same clip.
    EXPECT_TRUE(Sound().PlaySound2D("sfx_merge"));
    EXPECT_TRUE(Sound().PlaySound2D("sfx_merge"));
    EXPECT_TRUE(Sound().PlaySound2D(Sound().GetAudioClip("sfx_merge", SoundType::Sound)));
    EXPECT_TRUE(Sound().PlaySound3D("sfx_merge", {10, 20, 0}));
    EXPECT_EQ(InUse(), 1u);
    EXPECT_EQ(audio->PlayingCount(), 1);
    // Another clip in the same frame sounds too.
    EXPECT_TRUE(Sound().PlaySound2D("sfx_drop"));
    EXPECT_EQ(InUse(), 2u);
    Frames(1);
    EXPECT_TRUE(Sound().PlaySound2D("sfx_merge"));
    // The limit is per frame, not per clip: the first merge still sounds, so this one gets a
    // player of its own, making merge, drop and merge.
    EXPECT_EQ(InUse(), 3u);
    EXPECT_EQ(audio->PlayingCount(), 3);
    // The pool grows past its first three players.
    EXPECT_TRUE(Sound().PlaySound2D("sfx_button"));
    EXPECT_EQ(InUse(), 4u);
    EXPECT_EQ(Idle(), 0u);
    // Finished one-shots go back to the pool without anyone asking.
    Frames(70);
    // 70 frames are about 1.17 s, longer than these clips last. The pool keeps the fourth player
    // it made, so four are idle rather than the three it began with.
    EXPECT_EQ(InUse(), 0u);
    EXPECT_EQ(Idle(), 4u);
    EXPECT_FALSE(Sound().PlaySound2D("no_such_clip"));
    EXPECT_EQ(Sound().GetAudioClip("", SoundType::Sound), nullptr);
}

// Players past the first three come from copies built ahead: each must be the one a new player would be then.
TEST_F(SoundTest, APlayerBuiltAheadIsTheOneANewPlayerWouldBeWhenItIsNeeded) {
    Frames(1);
    SoundSource& source = *Sound().m_SoundSource;
    // The loop below goes two players past the first three, at i = 3 and i = 4, so at least two
    // copies must be waiting or it would not test them.
    ASSERT_GT(source.AheadCount(), 1);
    // Five different clips, since a repeat within the same frame would share a player and the pool
    // would not grow.
    const char* clips[] = {"sfx_merge", "sfx_drop", "sfx_button", "sfx_biggest_merge", "sfx_rainbow_wait"};
    int lastNumber = 0;
    for (int i = 0; i < 5; ++i) {
        // A throwaway node marks how far the instance numbers have come just before the request. A
        // copy that kept the number from when it was built ahead would come out lower than this
        // one.
        eng::Node* before = eng::Node::Create("before", nullptr);
        const int beforeNumber = before->GetInstanceID();
        ASSERT_TRUE(Sound().PlaySound2D(clips[i])) << clips[i];
        eng::Node::Destroy(before);
        if (i < 3) continue;  // the first three players were made at start-up
        // The newest player is at the back of the in-use list.
        const auto& info = source.m_AudioSourceUsingList.back();
        eng::Node* go = info->go.Get();
        ASSERT_TRUE(go);
        EXPECT_EQ(go->GetName(), "sound_" + std::to_string(i));
        EXPECT_EQ(go->GetParent(), Sound().m_SoundRoot.Get());
        EXPECT_TRUE(go->ActiveInHierarchy());
        EXPECT_EQ(go->GetLocalPosition().x, 0);
        AudioPlayer* player = info->source.Get();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->GetNode(), go);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_FALSE(player->GetLoop());
        // Numbered when placed, after everything made before, node then player, as a new one is.
        EXPECT_GT(go->GetInstanceID(), beforeNumber);
        // The second copy must also be numbered after the first copy's player, so numbers follow
        // the order of use.
        EXPECT_GT(go->GetInstanceID(), lastNumber);
        EXPECT_EQ(player->GetInstanceID(), go->GetInstanceID() + 1);
        lastNumber = player->GetInstanceID();
    }
}

TEST_F(SoundTest, AbsentSettingsMeanMusicOnEffectsOnAndVibrationOff) {
    ASSERT_FALSE(store().HasKey("BgMusic"));
    Recorder music(Sound().onBGMEnableChanged), effects(Sound().onSoundEnableChanged),
        shake(Sound().onShakedEnableChanged);
    // These calls ask for the state that should already hold with nothing stored. A wrong default
    // would make one of them a real change and raise its event.
    Sound().EnableBGM();
    Sound().EnableSound();
    Sound().DisableShake();
    EXPECT_TRUE(music.values.empty());
    EXPECT_TRUE(effects.values.empty());
    EXPECT_TRUE(shake.values.empty());
    EXPECT_TRUE(Sound().PlaySound2D("sfx_drop"));
    EXPECT_TRUE(Sound().PlayBGM("bgm_main"));
    EXPECT_TRUE(Sound().IsBGMPlayingWith("bgm_main"));

    Sound().EnableShake();
    EXPECT_EQ(shake.values, std::vector<bool>{true});
    EXPECT_EQ(store().GetInt("shake"), 1);
    // Turning vibration off also stops the effects that play.
    Sound().PlaySound2D("sfx_rainbow_wait", 1, true);
    Frames(1);
    EXPECT_GT(InUse(), 0u);
    Sound().DisableShake();
    EXPECT_EQ(InUse(), 0u);
    EXPECT_EQ(audio->PlayingCount(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt("shake", -1), 0);
    EXPECT_EQ(shake.values, (std::vector<bool>{true, false}));
    // Vibration itself never asks the switch.
    int before = eng::Vibration::Count();
    // The switch was stored as off just above, yet the count still rises by one.
    Sound().PlayVibrate();
    EXPECT_EQ(eng::Vibration::Count(), before + 1);
}

TEST_F(SoundTest, EffectsSwitchedOffPlayNothingAndMakeNoPlayer) {
    Recorder effects(Sound().onSoundEnableChanged);
    Sound().PlaySound2D("sfx_rainbow_wait", 1, true);
    Sound().DisableSound();
    EXPECT_EQ(store().GetInt("EffectMusic", -1), 0);
    EXPECT_EQ(effects.values, std::vector<bool>{false});
    EXPECT_EQ(audio->PlayingCount(), 0);
    // Taken after the switch has stopped the playing effect, so a difference could only come from
    // the two refused requests.
    std::size_t total = Sound().m_SoundSource->TotalCount();
    EXPECT_FALSE(Sound().PlaySound2D("sfx_drop"));
    EXPECT_FALSE(Sound().PlaySound3D("sfx_drop", {1, 2, 3}));
    EXPECT_EQ(Sound().m_SoundSource->TotalCount(), static_cast<int>(total));
    EXPECT_EQ(InUse(), 0u);
    // Switching off twice raises no second event.
    Sound().DisableSound();
    EXPECT_EQ(effects.values.size(), 1u);
    Sound().EnableSound();
    EXPECT_TRUE(Sound().PlaySound2D("sfx_drop"));
}

TEST_F(SoundTest, MusicSwitchedOffKeepsTheClipForWhenItIsSwitchedOn) {
    // Written straight to the store before the recorder subscribes, so the single true below can
    // only come from EnableBGM.
    store().SetInt("BgMusic", 0);
    Recorder music(Sound().onBGMEnableChanged);
    // True here means the clip was accepted, not that it is heard. Clip and volume are kept, and
    // EnableBGM later starts bgm_main at 0.5 without being told either.
    EXPECT_TRUE(Sound().PlayBGM("bgm_main", 0.5f));
    EXPECT_FALSE(Sound().IsBGMPlaying());
    EXPECT_FALSE(audio->IsMusicPlaying());
    ASSERT_TRUE(Sound().m_BGM->clip);
    Sound().EnableBGM();
    EXPECT_EQ(music.values, std::vector<bool>{true});
    EXPECT_TRUE(Sound().IsBGMPlayingWith("bgm_main"));
    EXPECT_EQ(audio->MusicClip(), "bgm_main");
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.5f);
    Sound().EnableBGM();
    EXPECT_EQ(music.values.size(), 1u);
    Sound().DisableBGM();
    EXPECT_FALSE(Sound().IsBGMPlaying());
    EXPECT_EQ(Sound().m_BGM->clip->GetName(), "bgm_main");
    EXPECT_EQ(store().GetInt("BgMusic", -1), 0);
    // Unlike switching the music off, this stop also lets go of the clip, so nothing is left to
    // resume.
    Sound().StopBGM(true);
    EXPECT_EQ(Sound().m_BGM->clip, nullptr);
    EXPECT_FALSE(Sound().PlayBGM("no_such_music"));
}

TEST_F(SoundTest, StoppingWithAFadeTakesAQuarterSecondFromTheEffectsOwnVolume) {
    Frames(1);
    ASSERT_TRUE(Sound().PlaySound2D("sfx_rainbow_wait", 0.5f, true));
    Frames(3);
    EXPECT_TRUE(Sound().IsSoundPlaying("sfx_rainbow_wait"));
    // Fetched before the stop, because the stop takes the player out of the list and front() would
    // then have nothing to return.
    auto player = Sound().m_SoundSource->m_AudioSourceUsingList.front()->source;
    Sound().StopSound("sfx_rainbow_wait", true);
    // Out of the pool's in-use list at once, fading meanwhile, never louder than it was.
    EXPECT_FALSE(Sound().IsSoundPlaying("sfx_rainbow_wait"));
    float last = 0.5f;
    // 13 frames are about 0.217 s, short of the 0.25 s fade, so the effect must be quieter but
    // still sounding.
    for (int i = 0; i < 13; ++i) {
        Frames(1);
        float v = player->GetVolume();
        EXPECT_LE(v, last + 1e-6f);
        last = v;
    }
    EXPECT_GT(last, 0.0f);
    EXPECT_TRUE(audio->IsPlaying("sfx_rainbow_wait"));
    // A fading player is in neither list: one of the three is still busy, and it counts as idle
    // only once the fade ends.
    EXPECT_EQ(Idle(), 2u);
    Frames(3);  // 16 frames: past 0.25 s
    EXPECT_FALSE(audio->IsPlaying("sfx_rainbow_wait"));
    EXPECT_EQ(Idle(), 3u);

    // Without the fade it is idle at once.
    Sound().PlaySound2D("sfx_rainbow_wait", 1, true);
    Sound().StopSound("sfx_rainbow_wait", false);
    EXPECT_EQ(Idle(), 3u);
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(SoundTest, MusicFadesEndOnTheFrameAfterTheyReachTheirVolume) {
    Frames(1);
    int finished = 0;
    Sound().PlayBGMFadeIn("bgm_main", 0, 0.8f, [&] { ++finished; });
    // A zero fade counts as 0.0001 s: at the end value in its first frame, over in the next.
    EXPECT_FLOAT_EQ(Sound().m_BGM->GetVolume(), 0.8f);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    // The finished fade must also clear its handle.
    EXPECT_FALSE(Sound().m_CurrentBGMFadeRoutine.Valid());

    // Half a second out: the volume falls from 0.8 and the music stops at the end.
    Sound().StopBGMFadeOut(0.5f, [&] { ++finished; });
    // 15 frames are 0.25 s, half of the fade, so an even fall from 0.8 stands near 0.4; the bounds
    // leave room for a frame either way.
    Frames(15);
    float mid = Sound().m_BGM->GetVolume();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.6f);
    EXPECT_TRUE(Sound().IsBGMPlaying());
    // 35 frames in all, about 0.58 s, which is past the half second.
    Frames(20);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Sound().IsBGMPlaying());
    // Nothing to fade: the callback runs at once.
    Sound().StopBGMFadeOut(1, [&] { ++finished; });
    EXPECT_EQ(finished, 3);

    // A cross-fade: out, then the new clip in to its volume.
    Sound().PlayBGM("bgm_main");
    Sound().CrossFadeBGM("bgm_ocean_friends", 0.1f, 0.1f, 0.6f);
    // The two fades take 0.1 s each, 12 frames together; the other eight cover the extra frames in
    // which fades finish.
    Frames(20);
    EXPECT_TRUE(Sound().IsBGMPlayingWith("bgm_ocean_friends"));
    EXPECT_FLOAT_EQ(Sound().m_BGM->GetVolume(), 0.6f);
}

TEST_F(SoundTest, SkinPackMusicFallsBackToTheDefault) {
    LoadTables();
    PlayerSave_PlayerDataManager::Instance();
    Sound().PlayNowSkinPackBGM();
    EXPECT_TRUE(Sound().IsBGMPlayingWith("bgm_fruit_party"));
    // The log line says the current skin pack has no music and the default plays; its absence
    // shows that the pack's own music was found.
    EXPECT_FALSE(Logged("当前皮肤包没有bgm，播放默认"));

    // The chosen pack without companion music.
    auto packs =
        nlohmann::json::parse(*TabrelConfigController::DefaultSource()("Config/output_json/lb_skinpackconfig"));
    // Only the row with id 1 is changed, and the rest of the real table stays as it is.
    for (auto& row : packs)
        if (row["id"] == 1) row["CompanionBGM"] = "";
    OverrideTable("lb_skinpackconfig", packs.dump());
    // The tables were already loaded above, so the override counts only after this second load.
    LoadTables();
    Sound().PlayNowSkinPackBGM();
    EXPECT_TRUE(Logged("当前皮肤包没有bgm，播放默认"));
    EXPECT_TRUE(Sound().IsBGMPlayingWith("bgm_main"));
}

TEST_F(SoundTest, ButtonsSoundThroughTheManagerUnderTheEffectsSwitch) {
    LoadTables();
    Sound();
    ButtonSoundHook::Play(ButtonSoundHook::BtnClickClip());
    EXPECT_TRUE(Sound().IsSoundPlaying("sfx_button"));
    // Puts the second click in a new frame, so the once-per-frame rule cannot be what keeps it
    // silent.
    Frames(1);
    Sound().DisableSound();
    ButtonSoundHook::Play(ButtonSoundHook::BtnClickClip());
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(SoundTest, NamedPlayersAreTheCallersUntilReleased) {
    ISoundPlayer* player = Sound().CreateSoundPlayer("ambience");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "ambience");
    player->Loop(true);
    player->Is2D(false);
    EXPECT_FALSE(player->Is2D());
    player->Play("sfx_rainbow_wait");
    EXPECT_TRUE(player->IsPlaying());
    Frames(5);
    EXPECT_TRUE(player->IsPlaying());
    // Counted while the named player still holds its place, so the release must give back exactly
    // one.
    std::size_t idle = Idle();
    Sound().StopAndReleaseSoundPlayer("ambience");
    EXPECT_EQ(Idle(), idle + 1);
    EXPECT_EQ(audio->PlayingCount(), 0);
    EXPECT_TRUE(Sound().m_SoundSource->m_SoundPlayerList.empty());
}

}  // namespace startuptest
