#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr float kUnknownLength = 1.0f;  // a clip whose length cannot be read from its header
}  // namespace

// Lengths by file, read in the order the clips were named; the main thread takes a finished one or, when its
// clip is wanted first, reads the header itself and the queued read is dropped.
class SilentAudio::HeaderReader {
public:
    HeaderReader() : worker_([this] { Work(); }) {}
    ~HeaderReader() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
    void Add(const std::string& path) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(path);
        }
        wake_.notify_one();
    }
    // The length read for the file, or nothing (then it is not read here any more).
    std::optional<float> Take(const std::string& path) {
        std::lock_guard lock(mutex_);
        if (auto it = lengths_.find(path); it != lengths_.end()) {
            const float length = it->second;
            lengths_.erase(it);
            return length;
        }
        if (auto it = std::find(queue_.begin(), queue_.end(), path); it != queue_.end()) queue_.erase(it);
        return std::nullopt;
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const std::string path = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            const float length = WavFileLength(path);
            lock.lock();
            lengths_[path] = length;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::map<std::string, float> lengths_;
    bool stop_ = false;
    std::thread worker_;
};

SilentAudio::SilentAudio(Clock clock) : clock_(std::move(clock)) {
    // The books reach their full length in any long run, so their room is taken once, before play.
    started_.reserve(2 * kKeptStartedEffects);
    voices_.reserve(kVoicesAhead);
}

SilentAudio::~SilentAudio() = default;

double SilentAudio::Now() const {
    double raw;
    if (clock_) {
        raw = clock_();
    } else if (Scene* s = Scene::CurrentOrNull()) {
        raw = s->realtimeSinceStartup;
    } else {
        using namespace std::chrono;
        raw = duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    // A new scene starts its clock again at zero; time here only moves on.
    if (raw < lastRaw_) offset_ += lastRaw_ - raw;
    lastRaw_ = raw;
    return raw + offset_;
}

bool SilentAudio::LoadClip(const std::string& name, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("SilentAudio: no clip file " + path);
        return false;
    }
    // The header is read when the length is first wanted: a start-up names every clip, and plays few.
    clips_[name] = kUnknownLength;
    unread_[name] = path;
    if (!reader_) reader_ = std::make_unique<HeaderReader>();
    reader_->Add(path);
    return true;
}

void SilentAudio::AddClip(const std::string& name, float lengthSeconds) {
    clips_[name] = lengthSeconds;
    unread_.erase(name);
}
bool SilentAudio::HasClip(const std::string& name) const { return clips_.count(name) > 0; }

float SilentAudio::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return 0;
    if (auto file = unread_.find(name); file != unread_.end()) {
        std::optional<float> read = reader_ ? reader_->Take(file->second) : std::nullopt;
        const float length = read ? *read : WavFileLength(file->second);
        it->second = length > 0 ? length : kUnknownLength;
        unread_.erase(file);
    }
    return it->second;
}

std::vector<std::string> SilentAudio::ClipNames() const {
    std::vector<std::string> out;
    for (auto& [n, l] : clips_) out.push_back(n);
    return out;
}

bool SilentAudio::PlayMusic(const std::string& clip, float volume, bool loop, float /*fadeInSeconds*/) {
    if (!HasClip(clip)) return false;
    music_ = Voice{0, clip, loop ? kForever : Now() + ClipLength(clip), volume};
    musicName_ = clip;
    musicVolume_ = volume;
    return true;
}

void SilentAudio::StopMusic(float fadeOutSeconds) {
    musicName_.clear();
    if (IsMusicPlaying() && fadeOutSeconds > 0)
        Stop(music_, fadeOutSeconds);
    else
        music_ = Voice{};
}

bool SilentAudio::IsMusicPlaying() const { return !music_.clip.empty() && Now() < music_.endsAt; }

void SilentAudio::Stop(Voice& v, float fadeSeconds) {
    double end = Now() + std::max(0.0f, fadeSeconds);
    v.endsAt = fadeSeconds > 0 ? std::min(v.endsAt, end) : Now();
}

int SilentAudio::PlayEffect(const std::string& clip, float volume, bool loop) {
    if (!HasClip(clip)) return 0;
    double now = Now();
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.endsAt <= now; }),
                  voices_.end());
    Voice v{nextId_++, clip, loop ? kForever : now + ClipLength(clip), volume};
    voices_.push_back(v);
    // A headless run plays for hours: the oldest half of the books goes at once, so a start stays cheap.
    if (started_.size() >= 2 * kKeptStartedEffects)
        started_.erase(started_.begin(), started_.end() - static_cast<std::ptrdiff_t>(kKeptStartedEffects - 1));
    started_.push_back(clip);
    return v.id;
}

std::vector<std::string> SilentAudio::Loops() const {
    std::vector<std::string> out;
    for (const Voice& v : voices_)
        if (v.endsAt == kForever) out.push_back(v.clip);
    return out;
}

void SilentAudio::StopEffect(const std::string& clip, float fadeSeconds) {
    for (Voice& v : voices_)
        if (v.clip == clip) Stop(v, fadeSeconds);
}

void SilentAudio::StopVoice(int voice, float fadeSeconds) {
    for (Voice& v : voices_)
        if (v.id == voice) Stop(v, fadeSeconds);
}

void SilentAudio::StopAllEffects() { voices_.clear(); }

bool SilentAudio::IsPlaying(const std::string& clip) const {
    double now = Now();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.clip == clip && now < v.endsAt; });
}

bool SilentAudio::IsVoicePlaying(int voice) const {
    double now = Now();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice && now < v.endsAt; });
}

void SilentAudio::SetVoiceVolume(int voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

int SilentAudio::PlayingCount() const {
    double now = Now();
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return now < v.endsAt; }));
}

}  // namespace eng
