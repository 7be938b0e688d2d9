#include "RankWriter.h"

#include <cstdio>
#include <vector>

namespace {
RankReply Failure(int status, const std::string& why) {
    return RankReply{status, nlohmann::json{{"error", why}}.dump()};
}
}  // namespace

RankWriter::RankWriter(std::unique_ptr<RankStore> store, const std::string& file,
                       std::chrono::milliseconds checkpointEvery, int restartFrames)
    : store_(std::move(store)), checkpointEvery_(checkpointEvery), restartFrames_(restartFrames) {
    thread_ = std::thread([this] { Run(); });
    checkpointer_ = std::thread([this, file] { Checkpoints(file); });
}

RankWriter::~RankWriter() { Stop(); }

void RankWriter::Submit(RankService::Job job, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(Entry{std::move(job), std::move(done)});
            wake_.notify_one();
            return;
        }
    }
    done(Failure(503, "the service is stopping"));
}

void RankWriter::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    checkpointWake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (checkpointer_.joinable()) checkpointer_.join();
}

uint64_t RankWriter::Batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

uint64_t RankWriter::Jobs() const {
    std::lock_guard lock(mutex_);
    return jobs_;
}

std::vector<RankReply> RankWriter::Write(const std::vector<RankService::Job*>& jobs) {
    std::vector<RankReply> replies;
    replies.reserve(jobs.size());
    // Jobs check what they are given before they write, so one fails half-way only when the store does (a full
    // disk, a broken file): no savepoint a job in the common case. When one does, the batch is taken back and
    // its jobs written again one transaction each, so that the failure stays the failing job's.
    try {
        RankStore::Transaction tx(*store_);
        for (RankService::Job* job : jobs) replies.push_back((*job)(*store_));
        tx.Commit();
        return replies;
    } catch (const std::exception& ex) {
        if (jobs.size() == 1) return {Failure(500, std::string("not stored: ") + ex.what())};
    }
    replies.clear();
    for (RankService::Job* job : jobs) {
        try {
            RankStore::Transaction tx(*store_);
            replies.push_back((*job)(*store_));
            tx.Commit();
        } catch (const std::exception& ex) {
            replies.push_back(Failure(500, std::string("not stored: ") + ex.what()));
        }
    }
    return replies;
}

std::optional<RankReply> RankWriter::TryNow(RankService::Job& job) {
    {
        std::lock_guard lock(mutex_);
        if (writing_ || stopping_ || checkpointWaits_ || !queue_.empty()) return std::nullopt;
        writing_ = true;
    }
    std::vector<RankReply> replies = Write({&job});
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        writing_ = false;
        ++batches_;
        ++jobs_;
        if (replies.front().status != 500) ++committedSinceCheckpoint_;
        waiting = !queue_.empty() || stopping_;
        if (checkpointWaits_) checkpointWake_.notify_one();
    }
    // The writer's thread sleeps on: waking it for nothing would cost two thread switches a post.
    if (waiting) wake_.notify_all();
    return std::move(replies.front());
}

void RankWriter::Run() {
    std::vector<Entry> batch;
    std::vector<RankService::Job*> jobs;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return (stopping_ || !queue_.empty()) && !writing_ && !checkpointWaits_; });
            if (queue_.empty()) return;
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
            writing_ = true;
        }
        jobs.clear();
        for (Entry& e : batch) jobs.push_back(&e.job);
        std::vector<RankReply> replies = Write(jobs);
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
            ++batches_;
            jobs_ += batch.size();
            committedSinceCheckpoint_ += batch.size();
            if (checkpointWaits_) checkpointWake_.notify_one();
        }
        wake_.notify_all();
        for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done(std::move(replies[i]));
        batch.clear();
    }
}

void RankWriter::Checkpoints(std::string file) {
    std::string error;
    std::unique_ptr<RankStore> store = RankStore::Open(file, &error, false);
    if (!store) {
        std::fprintf(stderr, "rankd: no checkpoints (%s); the log file grows until the next start\n", error.c_str());
        return;
    }
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        checkpointWake_.wait_for(lock, checkpointEvery_, [&] { return stopping_; });
        if (committedSinceCheckpoint_ == 0) continue;
        committedSinceCheckpoint_ = 0;
        lock.unlock();
        int frames = 0;
        const int left = store->Checkpoint(&frames);
        lock.lock();
        // Only a log copied whole starts again at its head, with the next commit. Under a steady stream of posts
        // some always commit during the copy, and the log would grow without end, every write of it taking new
        // blocks of the disk: once it is long, what came during the copy is copied with the writer held between
        // two batches (a short copy; a reader still on an older state leaves frames and it waits for the next).
        if (left != 0 || frames < restartFrames_ || committedSinceCheckpoint_ == 0 || stopping_) continue;
        committedSinceCheckpoint_ = 0;
        checkpointWaits_ = true;
        checkpointWake_.wait(lock, [&] { return !writing_ || stopping_; });
        checkpointWaits_ = false;
        if (!stopping_) {
            writing_ = true;
            lock.unlock();
            store->Checkpoint();
            lock.lock();
            writing_ = false;
        }
        wake_.notify_all();
    }
    lock.unlock();
    store->Checkpoint();
}
