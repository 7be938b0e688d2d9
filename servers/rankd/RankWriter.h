#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "RankService.h"
#include "RankStore.h"

// Runs the service's writes on one store in batches: the jobs that arrived while the previous batch was being
// written go into one transaction (a job that fails takes back only itself), and every job's reply is handed out
// only after that transaction has committed. When nothing is
// being written or waiting, a job is written at once on its caller's thread (no hand-over to the writer's
// thread and back). A second thread checkpoints the log into the file, off the path of any request.
class RankWriter {
public:
    using Done = std::function<void(RankReply)>;
    static constexpr std::size_t kMaxBatch = 512;
    static constexpr std::chrono::milliseconds kCheckpointEvery{500};

    // `file`: the store's file, opened again for the checkpoints.
    RankWriter(std::unique_ptr<RankStore> store, const std::string& file);
    ~RankWriter();
    RankWriter(const RankWriter&) = delete;
    RankWriter& operator=(const RankWriter&) = delete;

    // The job's reply after it was written and committed on this thread, when the writer was idle; none
    // otherwise (the job is left to Submit).
    std::optional<RankReply> TryNow(RankService::Job& job);
    // `done` runs on the writer's thread after the commit (or at once with 503 once stopping).
    void Submit(RankService::Job job, Done done);
    // Writes what is queued, answers it, and stops both threads.
    void Stop();

    uint64_t Batches() const;
    uint64_t Jobs() const;

private:
    struct Entry {
        RankService::Job job;
        Done done;
    };
    void Run();
    // Writes the jobs in one transaction; their replies, or a failure for each when it did not commit.
    std::vector<RankReply> Write(const std::vector<RankService::Job*>& jobs);
    void Checkpoints(std::string file);

    std::unique_ptr<RankStore> store_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, checkpointWake_;
    std::deque<Entry> queue_;
    bool stopping_ = false;
    bool writing_ = false;  // a batch is being written, on the writer's thread or a caller's
    uint64_t batches_ = 0, jobs_ = 0, committedSinceCheckpoint_ = 0;
    std::thread thread_, checkpointer_;
};
