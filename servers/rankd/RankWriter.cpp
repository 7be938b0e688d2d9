#include "RankWriter.h"

#include <cstdio>
#include <vector>

namespace {
RankReply Failure(int status, const std::string& why) {
    return RankReply{status, nlohmann::json{{"error", why}}.dump()};
}
}  // namespace

RankWriter::RankWriter(std::unique_ptr<RankStore> store, const std::string& file) : store_(std::move(store)) {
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

void RankWriter::Run() {
    std::vector<Entry> batch;
    std::vector<RankReply> replies;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        replies.clear();
        bool committed = false;
        std::string why;
        try {
            RankStore::Transaction tx(*store_);
            for (Entry& e : batch) {
                try {
                    RankStore::Transaction part(*store_);
                    replies.push_back(e.job(*store_));
                    part.Commit();
                } catch (const std::exception& ex) {
                    replies.push_back(Failure(500, ex.what()));
                }
            }
            tx.Commit();
            committed = true;
        } catch (const std::exception& ex) {
            why = ex.what();
        }
        for (std::size_t i = 0; i < batch.size(); ++i)
            batch[i].done(committed ? std::move(replies[i]) : Failure(500, "not stored: " + why));
        {
            std::lock_guard lock(mutex_);
            ++batches_;
            jobs_ += batch.size();
            if (committed) committedSinceCheckpoint_ += batch.size();
        }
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
        checkpointWake_.wait_for(lock, kCheckpointEvery, [&] { return stopping_; });
        if (committedSinceCheckpoint_ == 0) continue;
        committedSinceCheckpoint_ = 0;
        lock.unlock();
        store->Checkpoint();
        lock.lock();
    }
    lock.unlock();
    store->Checkpoint();
}
