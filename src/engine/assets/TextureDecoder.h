#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Texture.h"

namespace eng {

// Image files decoded ahead of their first use on a few worker threads, first queued first. A picture
// asked for before a worker took it up is decoded at once by the caller, so what a screen needs never
// waits behind what later screens will. Add and Take from one thread (the main thread); the workers are
// the object's own and stop with it (a decode under way is finished, the rest dropped).
class TextureDecoder {
public:
    class Job;
    explicit TextureDecoder(int workers);
    ~TextureDecoder();
    TextureDecoder(const TextureDecoder&) = delete;
    TextureDecoder& operator=(const TextureDecoder&) = delete;

    // Workers for this machine: its cores less the main thread's, at least one, at most four.
    static int DefaultWorkers();

    std::shared_ptr<Job> Add(std::filesystem::path file, std::string name);
    // The decoded picture (null when the file is no image), decoding it here when no worker has begun.
    std::shared_ptr<Texture> Take(Job& job);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

class TextureDecoder::Job {
public:
    Job(std::filesystem::path file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}

private:
    friend class TextureDecoder;
    enum class State { Queued, Decoding, Done };
    std::filesystem::path file_;
    std::string name_;
    State state_ = State::Queued;  // under the decoder's mutex
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
