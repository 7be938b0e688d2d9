#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Texture.h"

namespace eng {

// Image files decoded ahead of their first use on a few worker threads, first queued first. A picture
// asked for before a worker took it up is decoded at once by the caller, so what a screen needs never
// waits behind what later screens will. The workers are the object's own and stop with it (a decode under
// way is finished, the rest dropped); a job outlives its decoder and is still decoded by whoever takes it.
class TextureDecoder {
public:
    class Job;
    explicit TextureDecoder(int workers);
    ~TextureDecoder();
    TextureDecoder(const TextureDecoder&) = delete;
    TextureDecoder& operator=(const TextureDecoder&) = delete;

    // Workers for this machine: its cores less the main thread's, at least one, at most four.
    static int DefaultWorkers();

    // A job that waits for its first Take, or for Queue.
    static std::shared_ptr<Job> Defer(std::filesystem::path file, std::string name);
    std::shared_ptr<Job> Add(std::filesystem::path file, std::string name);
    // Hands a deferred job to the workers, after what is queued already; one begun or queued stays as it is.
    void Queue(const std::shared_ptr<Job>& job);
    // The decoded picture (null when the file is no image), decoding it here when no worker has begun.
    static std::shared_ptr<Texture> Take(Job& job);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

class TextureDecoder::Job : public PendingPixels {
public:
    Job(std::filesystem::path file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}
    std::shared_ptr<Texture> Decoded() override { return TextureDecoder::Take(*this); }
    // True once a worker or a taker has begun the decode.
    bool Begun();

private:
    friend class TextureDecoder;
    enum class State { Deferred, Queued, Decoding, Done };
    // Moves a job in `from` on to Decoding; false when someone else has it.
    bool Claim(std::initializer_list<State> from);
    void Finish(std::shared_ptr<Texture> texture);

    std::filesystem::path file_;
    std::string name_;
    std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Deferred;  // under mutex_
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
