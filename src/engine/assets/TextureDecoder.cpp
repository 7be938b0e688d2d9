#include "engine/assets/TextureDecoder.h"

#include <algorithm>

#include "engine/assets/ImageCodec.h"

namespace eng {

TextureDecoder::TextureDecoder(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

TextureDecoder::~TextureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int TextureDecoder::DefaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

std::shared_ptr<TextureDecoder::Job> TextureDecoder::Add(std::filesystem::path file, std::string name) {
    auto job = std::make_shared<Job>(std::move(file), std::move(name));
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

std::shared_ptr<Texture> TextureDecoder::Take(Job& job) {
    std::unique_lock lock(mutex_);
    if (job.state_ == Job::State::Queued) {
        job.state_ = Job::State::Decoding;
        std::erase_if(queue_, [&job](const std::shared_ptr<Job>& j) { return j.get() == &job; });
        lock.unlock();
        std::shared_ptr<Texture> texture = ImageCodec::DecodeFile(job.file_, job.name_);
        lock.lock();
        job.texture_ = std::move(texture);
        job.state_ = Job::State::Done;
    }
    finished_.wait(lock, [&job] { return job.state_ == Job::State::Done; });
    return job.texture_;
}

void TextureDecoder::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
            job->state_ = Job::State::Decoding;
        }
        std::shared_ptr<Texture> texture = ImageCodec::DecodeFile(job->file_, job->name_);
        {
            std::lock_guard lock(mutex_);
            job->texture_ = std::move(texture);
            job->state_ = Job::State::Done;
        }
        finished_.notify_all();
    }
    ImageCodec::EndWorkerThread();
}

}  // namespace eng
