/*
 * Tests sound playback through the silent engine, the SDL mixer engine and the shared engine slot.
 * Most tests use SilentAudio with a clock they move by hand, so clip lengths, loops and fades are
 * checked without waiting. Others write small WAV files to a temporary folder to check loading and
 * header reading, including reads on another thread. The AudioEngine tests change the shared
 * engine and put the default back with Install(nullptr), which later tests in the same process
 * depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/Vibration.h"
#include "engine/testing/Headless.h"
#include "support/TempDir.h"

namespace {

using eng::SilentAudio;

// 8 kHz, 8-bit mono: `seconds` of silence, with an extra chunk before the data as some tools write.
void WriteWav(const std::string& path, float seconds) {
    // One byte per sample, so this is both the sample count and the size of the data in bytes:
    // 0.25 seconds gives 2000.
    std::uint32_t n = static_cast<std::uint32_t>(seconds * 8000);
    std::ofstream o(path, std::ios::binary);
    // Writes the low byte first as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) { o.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); };
    o.write("RIFF", 4);
    // The size of all that follows this field: 36 for the format chunk and the fixed headers, 12
    // for the extra chunk, then the samples. For 2000 samples that is 2048.
    u32(36 + 12 + n);
    o.write("WAVEfmt ", 8);
    // A 16-byte format body: PCM, one channel, 8000 samples and 8000 bytes a second, one byte per
    // frame, 8 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    // A reader that expects the data right after the format would take this chunk for it, so the
    // length tests also check that unknown chunks are stepped over.
    o.write("LIST", 4);
    u32(4);
    o.write("INFO", 4);
    o.write("data", 4);
    u32(n);
    // Samples of 8 bits are unsigned in WAV, so silence is the midpoint 128, not 0.
    for (std::uint32_t i = 0; i < n; ++i) o.put(static_cast<char>(128));
}

// Gives each test a silent engine with four clips of known length. Time stands still unless the
// test adds to `now`.
class SilentAudioTest : public ::testing::Test {
protected:
    SilentAudioTest() : audio([this] { return now; }) {
        audio.AddClip("Drop", 0.5f);
        audio.AddClip("Merge", 0.3f);
        audio.AddClip("AllPurposePMWait", 2.0f);
        audio.AddClip("BGM_Main", 10.0f);
    }
    // Declared before `audio` because members are built in this order: the clock passed to the
    // engine reads `now`, which must already have its value.
    double now = 100;
    SilentAudio audio;
};

TEST_F(SilentAudioTest, EffectPlaysForItsClipLength) {
    int voice = audio.PlayEffect("Drop", 1, false);
    EXPECT_GT(voice, 0);
    // The clip lasts 0.5 seconds, and the two steps look just before its end at 0.49 and just
    // after it at 0.51.
    now += 0.49;
    EXPECT_TRUE(audio.IsPlaying("Drop"));
    EXPECT_TRUE(audio.IsVoicePlaying(voice));
    EXPECT_FALSE(audio.IsPlaying("Merge"));
    now += 0.02;
    EXPECT_FALSE(audio.IsPlaying("Drop"));
    EXPECT_FALSE(audio.IsVoicePlaying(voice));
    EXPECT_EQ(audio.PlayingCount(), 0);
    // Voice numbers are positive, so 0 can stand for an effect that did not start.
    EXPECT_EQ(audio.PlayEffect("Missing", 1, false), 0);
}

TEST_F(SilentAudioTest, StopByNameStopsEveryVoiceOfThatClipOnly) {
    audio.PlayEffect("AllPurposePMWait", 1, true);
    audio.PlayEffect("AllPurposePMWait", 1, true);
    int merge = audio.PlayEffect("Merge", 1, false);
    now += 50;
    EXPECT_TRUE(audio.IsPlaying("AllPurposePMWait")) << "a loop plays until stopped";
    // The first Merge ended during the 50 seconds, so a new one is started to show that stopping
    // one clip leaves another's voice alone.
    merge = audio.PlayEffect("Merge", 1, false);
    audio.StopEffect("AllPurposePMWait", 0);
    EXPECT_FALSE(audio.IsPlaying("AllPurposePMWait"));
    EXPECT_TRUE(audio.IsVoicePlaying(merge));
    EXPECT_EQ(audio.PlayingCount(), 1);
}

TEST_F(SilentAudioTest, FadeKeepsTheVoiceUntilItEnds) {
    audio.PlayEffect("AllPurposePMWait", 1, true);
    audio.StopEffect("AllPurposePMWait", 0.25f);
    // With a fade of 0.25 seconds the voice still counts as playing at 0.2 and is gone at 0.3.
    now += 0.2;
    EXPECT_TRUE(audio.IsPlaying("AllPurposePMWait"));
    now += 0.1;
    EXPECT_FALSE(audio.IsPlaying("AllPurposePMWait"));

    // A fade longer than what is left of a one-shot does not make it last longer.
    audio.PlayEffect("Merge", 1, false);
    audio.StopEffect("Merge", 5);
    // Merge lasts 0.3 seconds, so it is over at 0.31 although the fade asked for 5.
    now += 0.31;
    EXPECT_FALSE(audio.IsPlaying("Merge"));
}

// The list of started effects may drop its oldest entries but must keep at least the newest
// `kept`, and stay below twice that number. Clips repeat as Drop, Merge, Merge, so a list that had
// slipped by one or two places would not match.
TEST_F(SilentAudioTest, TheBooksOfAnHoursLongRunKeepTheLatestStartsInOrder) {
    const std::size_t kept = SilentAudio::kKeptStartedEffects;
    auto clipOf = [](std::size_t i) { return i % 3 == 0 ? "Drop" : "Merge"; };
    const std::size_t plays = 5 * kept + 7;
    for (std::size_t i = 0; i < plays; ++i) {
        audio.PlayEffect(clipOf(i), 1, false);
        now += 0.1;
    }
    const std::vector<std::string>& books = audio.StartedEffects();
    ASSERT_GE(books.size(), kept);
    EXPECT_LT(books.size(), 2 * kept) << "the books stop growing";
    // Compared from the newest backwards, because how many entries were dropped from the front is
    // left open.
    for (std::size_t back = 1; back <= books.size(); ++back)
        ASSERT_EQ(books[books.size() - back], clipOf(plays - back)) << back << " from the newest";
}

TEST_F(SilentAudioTest, MusicIsOneTrackThatLoopsFadesAndStops) {
    EXPECT_FALSE(audio.PlayMusic("Nope", 1, true, 0));
    EXPECT_FALSE(audio.IsMusicPlaying());
    ASSERT_TRUE(audio.PlayMusic("BGM_Main", 0.7f, true, 1.0f));
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.7f);
    // Far beyond the 10-second clip, so the music can still be playing only because it loops.
    now += 1000;
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic(2);
    // The clip name is cleared as soon as the stop is asked for, while IsMusicPlaying stays true
    // until the 2-second fade ends: true at 1.5, false at 2.5.
    EXPECT_EQ(audio.MusicClip(), "");
    now += 1.5;
    EXPECT_TRUE(audio.IsMusicPlaying()) << "still fading out";
    now += 1;
    EXPECT_FALSE(audio.IsMusicPlaying());

    ASSERT_TRUE(audio.PlayMusic("Drop", 1, false, 0));
    EXPECT_EQ(audio.MusicClip(), "Drop");
    now += 0.6;
    EXPECT_FALSE(audio.IsMusicPlaying()) << "a track that does not loop ends";
    audio.PlayMusic("BGM_Main", 1, true, 0);
    // Starting a track replaces the one before it, even a looping one.
    audio.PlayMusic("Merge", 1, true, 0);
    EXPECT_EQ(audio.MusicClip(), "Merge");
}

TEST(SilentAudioClockTest, FollowsTheSceneClockSoPollingOverFramesWorks) {
    eng::testing::HeadlessScene headless;
    // Without a clock argument the engine follows the scene's time, so the scene must be created
    // first. At 60 frames a second, 20 frames are 0.33 seconds and 32 are 0.53, either side of the
    // clip's 0.5.
    SilentAudio audio;  // the scene's real time
    audio.AddClip("Drop", 0.5f);
    audio.PlayEffect("Drop", 1, false);
    eng::testing::Frames(20);  // a third of a second
    EXPECT_TRUE(audio.IsPlaying("Drop"));
    eng::testing::Frames(12);
    EXPECT_FALSE(audio.IsPlaying("Drop"));
}

TEST(AudioClipsTest, LoadsAFolderByFileStemWithLengthsFromTheHeader) {
    testsupport::TempDir dir;
    WriteWav((dir / "Drop.wav").string(), 0.25f);
    WriteWav((dir / "BGM_Main.wav").string(), 1.5f);
    // On a file system that ignores case this overwrites the first file, and the count and length
    // expected below still hold.
    WriteWav((dir / "Drop.WAV").string(), 3.0f);  // same name: the first one in order wins
    std::ofstream(dir / "notes.txt") << "not a sound";
    SilentAudio audio([] { return 0.0; });
    EXPECT_EQ(audio.LoadClipsFrom(dir.Path().string()), 2);
    auto names = audio.ClipNames();
    // Sorted here so that the test does not depend on the order in which names are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BGM_Main", "Drop"}));
    EXPECT_NEAR(audio.ClipLength("BGM_Main"), 1.5f, 1e-3);
    EXPECT_NEAR(audio.ClipLength("Drop"), 3.0f, 1e-3);  // "Drop.WAV" sorts before "Drop.wav"
    EXPECT_EQ(audio.LoadClipsFrom((dir / "missing").string()), 0);
    // The plain header reader gives 0 for a file that is not a WAV.
    EXPECT_EQ(eng::AudioEngine::WavFileLength((dir / "notes.txt").string()), 0);
}

// Headers are read ahead on a thread of their own as clips are named: whichever read comes first, a clip's length
// is that of the file it was last named with, and a length given by hand stands.
TEST(AudioClipsTest, LengthsReadAheadOrWhenFirstWantedAreTheFilesOwn) {
    testsupport::TempDir dir;
    constexpr int kClips = 40;
    auto file = [&](int i) { return (dir / ("c" + std::to_string(i) + ".wav")).string(); };
    for (int i = 0; i < kClips; ++i) WriteWav(file(i), 0.05f * (i + 1));
    std::ofstream(dir / "bad.wav") << "not a sound";
    SilentAudio audio([] { return 0.0; });
    for (int i = 0; i < kClips; ++i) audio.LoadClip("c" + std::to_string(i), file(i));
    audio.LoadClip("bad", (dir / "bad.wav").string());
    // The new file lasts 0.05 * 10 = 0.5 seconds against 0.05 for the first. A read of the old
    // file that finishes late must not overwrite the new length.
    audio.LoadClip("c0", file(9));  // named again with another file
    // The file named for c1 lasts 0.1 seconds, but the length set by hand wins whether or not that
    // read has finished.
    audio.AddClip("c1", 7.0f);
    EXPECT_NEAR(audio.ClipLength("c0"), 0.5f, 1e-3);
    EXPECT_NEAR(audio.ClipLength("c1"), 7.0f, 1e-3);
    // The clip stays known with a length of 1 second instead of the 0 that WavFileLength reports.
    EXPECT_NEAR(audio.ClipLength("bad"), 1.0f, 1e-3) << "a header that cannot be read";
    // Asked from last to first, against the order of naming, so that some lengths are likely to be
    // wanted before the background read gets to them.
    for (int i = kClips - 1; i >= 2; --i)
        EXPECT_NEAR(audio.ClipLength("c" + std::to_string(i)), 0.05f * (i + 1), 1e-3) << i;
    SilentAudio gone([] { return 0.0; });
    gone.LoadClip("c2", file(2));  // destroyed with its read still queued or running
}

TEST(AudioEngineTest, DefaultEngineIsSilentAndCanBeReplaced) {
    EXPECT_TRUE(eng::AudioEngine::Get().IsSilent());
    auto own = std::make_unique<SilentAudio>([] { return 0.0; });
    own->AddClip("Click", 0.1f);
    // Kept to compare addresses after ownership moves into the slot. It must not be used once
    // Install(nullptr) has replaced that engine.
    auto* raw = own.get();
    eng::AudioEngine::Install(std::move(own));
    EXPECT_EQ(&eng::AudioEngine::Get(), raw);
    EXPECT_GT(eng::AudioEngine::Get().PlayEffect("Click"), 0);
    eng::AudioEngine::Install(nullptr);
    EXPECT_FALSE(eng::AudioEngine::Get().HasClip("Click"));
}

// The engine opened in the background is the one the first use of sound gets, with the clips in it; one
// that could not open leaves the silent engine, which gets the clips instead; a replacement waits for it.
TEST(AudioEngineTest, AnEngineOpenedInTheBackgroundIsTheFirstUsesWithItsClips) {
    testsupport::TempDir dir;
    WriteWav((dir / "Drop.wav").string(), 0.25f);
    // Written by the opening function and read here after Get has returned, which waits for the
    // opening to finish.
    SilentAudio* opened = nullptr;
    eng::AudioEngine::InstallInBackground(
        [&opened]() -> std::unique_ptr<eng::AudioEngine> {
            auto own = std::make_unique<SilentAudio>([] { return 0.0; });
            opened = own.get();
            return own;
        },
        dir.Path().string());
    eng::AudioEngine& first = eng::AudioEngine::Get();
    EXPECT_EQ(&first, opened);
    EXPECT_NEAR(first.ClipLength("Drop"), 0.25f, 1e-3);

    eng::AudioEngine::Install(nullptr);
    // An opening function that returns null means the device could not be opened; the folder's
    // clips are then loaded into the silent engine.
    eng::AudioEngine::InstallInBackground([]() -> std::unique_ptr<eng::AudioEngine> { return nullptr; },
                                          dir.Path().string());
    EXPECT_TRUE(eng::AudioEngine::Get().IsSilent());
    EXPECT_TRUE(eng::AudioEngine::Get().HasClip("Drop"));

    bool done = false;
    eng::AudioEngine::InstallInBackground(
        [&done]() -> std::unique_ptr<eng::AudioEngine> {
            done = true;
            return nullptr;
        },
        dir.Path().string());
    // The opening function writes to the local `done`, so Install has to wait for it. The folder's
    // clips must not turn up in the engine that takes over either.
    eng::AudioEngine::Install(nullptr);
    EXPECT_TRUE(done) << "the opening thread outlived the engine that replaced it";
    EXPECT_FALSE(eng::AudioEngine::Get().HasClip("Drop"));
}

TEST(MixerAudioTest, PlaysStopsByNameAndGrowsThePool) {
    // Must be set before Open, since SDL chooses its audio driver when the audio is initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
    auto mixer = eng::MixerAudio::Open();
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    testsupport::TempDir dir;
    WriteWav((dir / "Loop.wav").string(), 1.0f);
    WriteWav((dir / "Drop.wav").string(), 0.5f);
    ASSERT_EQ(mixer->LoadClipsFrom(dir.Path().string()), 2);
    EXPECT_NEAR(mixer->ClipLength("Drop"), 0.5f, 1e-3);

    std::vector<int> voices;
    // Four more loops than the pool starts with, so it has to grow. Looping voices do not run out
    // while the mixer plays in real time, which keeps the count below steady.
    for (int i = 0; i < eng::MixerAudio::kInitialChannels + 4; ++i)
        voices.push_back(mixer->PlayEffect("Loop", 0.5f, true));
    int drop = mixer->PlayEffect("Drop", 1, true);
    for (int v : voices) EXPECT_GT(v, 0);
    EXPECT_TRUE(mixer->IsPlaying("Loop"));
    EXPECT_TRUE(mixer->IsVoicePlaying(voices.back()));
    // The initial channels plus the four extra loops plus the looping Drop.
    EXPECT_EQ(mixer->PlayingCount(), eng::MixerAudio::kInitialChannels + 5);
    mixer->StopEffect("Loop", 0);
    EXPECT_FALSE(mixer->IsPlaying("Loop"));
    EXPECT_TRUE(mixer->IsVoicePlaying(drop));
    EXPECT_EQ(mixer->PlayEffect("Missing", 1, false), 0);

    EXPECT_TRUE(mixer->PlayMusic("Loop", 0.7f, true, 0));
    EXPECT_TRUE(mixer->IsMusicPlaying());
    EXPECT_EQ(mixer->MusicClip(), "Loop");
    mixer->StopMusic(0);
    EXPECT_FALSE(mixer->IsMusicPlaying());
    EXPECT_FALSE(mixer->PlayMusic("Missing", 1, true, 0));
}

TEST(VibrationTest, CountsPulses) {
    // The count is shared by the whole process, so it is reset before counting and again at the
    // end.
    eng::Vibration::ResetCount();
    eng::Vibration::Play();
    eng::Vibration::Play();
    EXPECT_EQ(eng::Vibration::Count(), 2);
    eng::Vibration::ResetCount();
    EXPECT_EQ(eng::Vibration::Count(), 0);
}

}  // namespace
