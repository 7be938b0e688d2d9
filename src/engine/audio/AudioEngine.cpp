/*
 * Keeps the one engine the game plays through and holds the clip-loading code its back ends share.
 * InstallInBackground leaves a future in Pending; the next Get, Install or InstallInBackground
 * goes through AdoptPending, which waits for it, moves the result into Slot and loads the clips.
 * Neither Slot nor Pending has a lock, so these calls belong on one thread.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <utility>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Ascii.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
std::unique_ptr<AudioEngine>& Slot() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

struct PendingEngine {
    std::future<std::unique_ptr<AudioEngine>> engine;
    std::string clipDir;
};
PendingEngine& Pending() {
    static PendingEngine pending;
    return pending;
}

// The engine opened in the background, once it is there; nothing when none is on its way.
void AdoptPending() {
    PendingEngine& p = Pending();
    // The get() below leaves the future invalid, so later calls return here and the clips are
    // loaded once.
    if (!p.engine.valid()) return;
    std::unique_ptr<AudioEngine> opened = p.engine.get();
    if (opened) Slot() = std::move(opened);
    // A null result keeps an engine installed earlier; the silent one fills only an empty slot.
    if (!Slot()) Slot() = AudioEngine::CreateSilent();
    Slot()->LoadClipsFrom(p.clipDir);
}

// Little-endian: 44 AC 00 00 gives 0x44 + 0xAC00 = 44100. The cast keeps the top byte's shift out
// of int's sign bit.
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

AudioEngine& AudioEngine::Get() {
    AdoptPending();
    auto& slot = Slot();
    if (!slot) slot = CreateSilent();
    return *slot;
}

void AudioEngine::Install(std::unique_ptr<AudioEngine> engine) {
    // Taken in first, so that an engine still opening cannot later replace the one given here.
    AdoptPending();
    Slot() = std::move(engine);
}

void AudioEngine::InstallInBackground(std::function<std::unique_ptr<AudioEngine>()> open, std::string clipDir) {
    AdoptPending();
    Pending().engine = std::async(std::launch::async, std::move(open));
    Pending().clipDir = std::move(clipDir);
}

std::unique_ptr<AudioEngine> AudioEngine::CreateSilent() { return std::make_unique<SilentAudio>(); }

int AudioEngine::LoadClipsFrom(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("AudioEngine: no sound folder " + dir);
        return 0;
    }
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = Ascii::Lower(entry.path().extension().string());
        if (ext == ".wav" || ext == ".ogg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());  // a stable order decides which duplicate wins
    int added = 0;
    for (const fs::path& f : files) {
        std::string name = f.stem().string();
        // With Drop.ogg and Drop.wav in the folder, the .ogg sorts first and is kept.
        if (HasClip(name)) {
            Log::Warning("AudioEngine: clip " + name + " exists already, skipped " + f.string());
            continue;
        }
        if (LoadClip(name, f.string())) ++added;
    }
    return added;
}

float AudioEngine::WavFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head + 8), 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string id(reinterpret_cast<char*>(chunk), 4);
        std::uint32_t size = U32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = U32(fmt + 8);
            // Chunks are padded to an even length: after the 16 bytes read, a size of 18 skips 2
            // more, and 17 skips 1 and a pad byte.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            // 88200 data bytes at 176400 per second give 0.5 s; a data chunk before any fmt chunk
            // gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace eng
