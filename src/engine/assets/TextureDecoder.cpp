/*
 * Runs image decodes on worker threads, each job decoded once by whichever thread claims it first.
 * Add or Queue puts a job in the queue, Work pops it, and Take decodes it on the spot or waits for
 * the thread that claimed it. The decoder's mutex guards the queue and the stop flag, each job's
 * own mutex its state and result; no thread holds both at once.
 */
#include "engine/assets/TextureDecoder.h"

#include <algorithm>

#include "engine/assets/ImageCodec.h"

namespace eng {

TextureDecoder::TextureDecoder(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

TextureDecoder::~TextureDecoder() {
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
    // Dropped jobs go back to waiting for their taker.
    for (const std::shared_ptr<Job>& job : dropped) {
        std::lock_guard lock(job->mutex_);
        // Queue accepts only a Deferred job, so this lets another decoder take it; one claimed
        // meanwhile keeps its state.
        if (job->state_ == Job::State::Queued) job->state_ = Job::State::Deferred;
    }
}

int TextureDecoder::DefaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 8 cores give 4 and 3 give 2; an unknown count of 0 becomes -1 and is raised to 1.
    return std::clamp(cores - 1, 1, 4);
}

std::shared_ptr<TextureDecoder::Job> TextureDecoder::Defer(std::filesystem::path file, std::string name) {
    return std::make_shared<Job>(std::move(file), std::move(name));
}

std::shared_ptr<TextureDecoder::Job> TextureDecoder::Add(std::filesystem::path file, std::string name) {
    auto job = Defer(std::move(file), std::move(name));
    Queue(job);
    return job;
}

void TextureDecoder::Queue(const std::shared_ptr<Job>& job) {
    {
        std::lock_guard jobLock(job->mutex_);
        if (job->state_ != Job::State::Deferred) return;
        // Marked before the push: a worker popping the job while still Deferred would fail its
        // claim and drop it.
        job->state_ = Job::State::Queued;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
}

bool TextureDecoder::Job::Begun() {
    std::lock_guard lock(mutex_);
    return state_ == State::Decoding || state_ == State::Done;
}

bool TextureDecoder::Job::Claim(std::initializer_list<State> from) {
    std::lock_guard lock(mutex_);
    if (std::find(from.begin(), from.end(), state_) == from.end()) return false;
    state_ = State::Decoding;
    return true;
}

// A null texture also ends in Done, so a failed decode is not tried again.
void TextureDecoder::Job::Finish(std::shared_ptr<Texture> texture) {
    {
        std::lock_guard lock(mutex_);
        texture_ = std::move(texture);
        state_ = State::Done;
    }
    finished_.notify_all();
}

std::shared_ptr<Texture> TextureDecoder::Take(Job& job) {
    // Still in the queue, a worker that comes to it later finds it claimed and passes it by.
    if (job.Claim({Job::State::Deferred, Job::State::Queued})) job.Finish(ImageCodec::DecodeFile(job.file_, job.name_));
    // After a decode right here the state is Done and the wait returns at once.
    std::unique_lock lock(job.mutex_);
    job.finished_.wait(lock, [&job] { return job.state_ == Job::State::Done; });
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
        }
        // Decoded with the queue's mutex released, so other workers and Queue can go on.
        if (job->Claim({Job::State::Queued})) job->Finish(ImageCodec::DecodeFile(job->file_, job->name_));
    }
    ImageCodec::EndWorkerThread();
}

}  // namespace eng
