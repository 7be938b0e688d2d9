/*
 * Plays clips through SDL2_mixer, whose functions are looked up at run time and called through
 * gMix. Open loads the library, starts SDL's audio and opens the device; LoadClip then registers
 * files by name, and the play calls decode or open what LoadClip left for later. PlayEffect notes
 * a voice id and clip name for the mixer channel it got. Calls that stop or query one clip or
 * voice search those notes and ask the mixer whether the channel still plays, since a note stays
 * when its sound ends. Music runs on its own stream outside the channels.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
// MIX_MAX_VOLUME is 128, so 0.5 gives 64; 1.7 is held to 128 and -1 to 0.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int Ms(float seconds) { return static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000)); }

// SDL2_mixer and the codec libraries behind it are loaded by the first device opened (on the sound thread of
// a windowed run), not with the game: a headless run never needs them and a window's first frame need not wait.
#define PLUMORA_MIXER_FUNCTIONS(X) \
    X(AllocateChannels) \
    X(CloseAudio) \
    X(FadeInMusic) \
    X(FadeOutChannel) \
    X(FadeOutMusic) \
    X(FreeChunk) \
    X(FreeMusic) \
    X(HaltChannel) \
    X(HaltMusic) \
    X(Init) \
    X(LoadMUS) \
    X(LoadWAV) \
    X(OpenAudio) \
    X(PlayChannel) \
    X(PlayMusic) \
    X(Playing) \
    X(PlayingMusic) \
    X(QuerySpec) \
    X(Quit) \
    X(Volume) \
    X(VolumeMusic)
struct MixerApi {
// decltype takes each pointer's type from SDL_mixer.h without calling or linking the function.
#define PLUMORA_MIXER_POINTER(name) decltype(&Mix_##name) name;
    PLUMORA_MIXER_FUNCTIONS(PLUMORA_MIXER_POINTER)
#undef PLUMORA_MIXER_POINTER
};

// Set once, before the first MixerAudio exists; every instance calls through it.
const MixerApi* gMix = nullptr;

// Null (with the reason in `error`) when the library or one of its functions is missing.
const MixerApi* LoadMixer(std::string& error) {
    // Both statics are settled by the first call: a failed load is remembered, and later calls
    // give the same reason without trying again.
    static std::string failure;
    static const MixerApi* api = []() -> const MixerApi* {
        // A fixed soname, looked for where the system keeps its libraries.
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            failure = why ? why : "unknown error";
            return nullptr;
        }
        static MixerApi a;
#define PLUMORA_MIXER_LOOKUP(name)                                                          \
    a.name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(lib, "Mix_" #name));             \
    if (!a.name && failure.empty()) failure = "the library lacks Mix_" #name;
        PLUMORA_MIXER_FUNCTIONS(PLUMORA_MIXER_LOOKUP)
#undef PLUMORA_MIXER_LOOKUP
        return failure.empty() ? &a : nullptr;
    }();
    if (!api) error = failure;
    return api;
}
}  // namespace

std::unique_ptr<AudioEngine> AudioEngine::CreateMixer() { return MixerAudio::Open(); }

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    std::string error;
    if (const MixerApi* api = LoadMixer(error)) {
        gMix = api;
    } else {
        Log::Warning("MixerAudio: no audio (SDL2_mixer: " + error + ")");
        return nullptr;
    }
    std::unique_ptr<MixerAudio> a(new MixerAudio());
    // Audio started by other code is left for that code to stop; ownsAudio_ records that it was
    // started here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("MixerAudio: no audio (") + SDL_GetError() + ")");
            return nullptr;
        }
        a->ownsAudio_ = true;
    }
    gMix->Init(MIX_INIT_OGG);
    // 1024 sample frames at 44100 Hz are about 23 ms per buffer.
    if (gMix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("MixerAudio: cannot open the sound device (") + SDL_GetError() + ")");
        if (a->ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so that the destructor does not quit the subsystem a second time.
        a->ownsAudio_ = false;
        return nullptr;
    }
    // Sized by what the mixer granted, so an index here is a mixer channel number.
    a->channels_.resize(static_cast<std::size_t>(gMix->AllocateChannels(kInitialChannels)));
    return a;
}

MixerAudio::~MixerAudio() {
    // Playback stops before the chunks and tracks it reads are freed, and the device closes after
    // them.
    gMix->HaltChannel(-1);
    gMix->HaltMusic();
    for (auto& [name, c] : clips_) {
        if (c.chunk) gMix->FreeChunk(c.chunk);
        if (c.music) gMix->FreeMusic(c.music);
    }
    gMix->CloseAudio();
    gMix->Quit();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::LoadClip(const std::string& name, const std::string& path) {
    Clip c;
    c.path = path;
    // 0 for an .ogg; ClipLength then works it out from the decoded chunk.
    c.length = WavFileLength(path);
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (!probe) {
        Log::Warning("MixerAudio: no clip file " + path);
        return false;
    }
    // The limit below is 2097152 bytes; a size SDL cannot tell is negative and counts as short.
    Sint64 size = SDL_RWsize(probe);
    SDL_RWclose(probe);
    // Short clips are decoded now so the first play has no delay; long ones (music) when first used.
    if (size < 2 * 1024 * 1024 && !(c.chunk = gMix->LoadWAV(path.c_str()))) {
        Log::Warning("MixerAudio: cannot decode " + path + ": " + SDL_GetError());
        return false;
    }
    clips_[name] = c;
    return true;
}

float MixerAudio::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return 0;
    // A long .ogg gives 0 until PlayEffect has decoded it; playing it as music does not fill the
    // chunk.
    if (it->second.length > 0 || !it->second.chunk) return it->second.length;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!gMix->QuerySpec(&freq, &format, &channels)) return 0;
    int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // alen counts bytes in the device's format: at 44100 Hz, 2 channels and 2 bytes a sample,
    // 88200 bytes are 0.5 s.
    return static_cast<float>(it->second.chunk->alen) / static_cast<float>(freq * channels * bytes);
}

std::vector<std::string> MixerAudio::ClipNames() const {
    std::vector<std::string> out;
    for (auto& [n, c] : clips_) out.push_back(n);
    return out;
}

// A failed decode leaves the chunk null, so the next use tries again.
Mix_Chunk* MixerAudio::ChunkOf(Clip& c) {
    if (!c.chunk && !(c.chunk = gMix->LoadWAV(c.path.c_str())))
        Log::Warning("MixerAudio: cannot decode " + c.path + ": " + SDL_GetError());
    return c.chunk;
}

bool MixerAudio::PlayMusic(const std::string& clip, float volume, bool loop, float fadeInSeconds) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return false;
    Clip& c = it->second;
    // An unknown clip or a file that does not open returns before HaltMusic, so the current track
    // plays on.
    if (!c.music && !(c.music = gMix->LoadMUS(c.path.c_str()))) {
        Log::Warning("MixerAudio: cannot open music " + c.path + ": " + SDL_GetError());
        return false;
    }
    // Starting a track during a fade-out would block until the fade ends; halting first avoids the
    // wait.
    gMix->HaltMusic();
    SetMusicVolume(volume);
    // The music calls count plays, so 1 is once; PlayChannel in PlayEffect counts repeats, so
    // there once is 0.
    int loops = loop ? -1 : 1;
    int rc = fadeInSeconds > 0 ? gMix->FadeInMusic(c.music, loops, Ms(fadeInSeconds)) : gMix->PlayMusic(c.music, loops);
    if (rc != 0) {
        Log::Warning("MixerAudio: cannot play music " + clip + ": " + SDL_GetError());
        return false;
    }
    musicClip_ = clip;
    return true;
}

void MixerAudio::StopMusic(float fadeOutSeconds) {
    if (fadeOutSeconds > 0 && gMix->PlayingMusic())
        gMix->FadeOutMusic(Ms(fadeOutSeconds));
    else
        gMix->HaltMusic();
    // Cleared at once, even while the fade is still heard and IsMusicPlaying stays true.
    musicClip_.clear();
}

void MixerAudio::SetMusicVolume(float volume) {
    // Kept unclamped: after 1.5, MusicVolume gives 1.5 while the mixer gets 128.
    musicVolume_ = volume;
    gMix->VolumeMusic(ToMixVolume(volume));
}

bool MixerAudio::IsMusicPlaying() const { return gMix->PlayingMusic() != 0; }

int MixerAudio::PlayEffect(const std::string& clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    Mix_Chunk* chunk = ChunkOf(it->second);
    if (!chunk) return 0;
    int ch = gMix->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 && static_cast<int>(channels_.size()) < kMaxChannels) {
        // The pool grows by 8 at a time: 16, 24 and so on up to 64.
        int grown = gMix->AllocateChannels(std::min(kMaxChannels, static_cast<int>(channels_.size()) + 8));
        channels_.resize(static_cast<std::size_t>(grown));
        ch = gMix->PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) {
        Log::Debug("MixerAudio: every channel is busy, " + clip + " not played");
        return 0;
    }
    // A channel keeps its last volume, so it is set for each new sound.
    gMix->Volume(ch, ToMixVolume(volume));
    if (static_cast<std::size_t>(ch) >= channels_.size()) channels_.resize(static_cast<std::size_t>(ch) + 1);
    // Overwrites the channel's former voice, whose id is then no longer found.
    channels_[static_cast<std::size_t>(ch)] = Channel{nextVoice_, clip};
    return nextVoice_++;
}

void MixerAudio::HaltOrFade(int channel, float fadeSeconds) {
    if (fadeSeconds > 0)
        gMix->FadeOutChannel(channel, Ms(fadeSeconds));
    else
        gMix->HaltChannel(channel);
}

void MixerAudio::StopEffect(const std::string& clip, float fadeSeconds) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].clip == clip && gMix->Playing(static_cast<int>(i))) HaltOrFade(static_cast<int>(i), fadeSeconds);
}

// Voice 0 matches only channels not yet used, so passing on a failed PlayEffect's 0 does nothing.
void MixerAudio::StopVoice(int voice, float fadeSeconds) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice && gMix->Playing(static_cast<int>(i)))
            HaltOrFade(static_cast<int>(i), fadeSeconds);
}

void MixerAudio::StopAllEffects() { gMix->HaltChannel(-1); }

bool MixerAudio::IsPlaying(const std::string& clip) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].clip == clip && gMix->Playing(static_cast<int>(i))) return true;
    return false;
}

bool MixerAudio::IsVoicePlaying(int voice) const {
    // Each successful PlayEffect hands out a new id, so the first match settles it.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return gMix->Playing(static_cast<int>(i)) != 0;
    return false;
}

void MixerAudio::SetVoiceVolume(int voice, float volume) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice && gMix->Playing(static_cast<int>(i)))
            gMix->Volume(static_cast<int>(i), ToMixVolume(volume));
}

// -1 asks for the number of busy channels; music is not counted.
int MixerAudio::PlayingCount() const { return gMix->Playing(-1); }

}  // namespace eng
