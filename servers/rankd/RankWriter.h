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
// thread and back). A second thread checkpoints the log into the file, off the path of any request; once the log
// is long, the commits made during that copy are copied with the writer held, between two batches, so that the
// log starts again at its head.
class RankWriter {
public:
    using Done = std::function<void(RankReply)>;
    static constexpr std::size_t kMaxBatch = 512;
    static constexpr std::chrono::milliseconds kCheckpointEvery{500};
    // A log of this many frames is made to start again at its head (256 MB with rankd's 1 KB pages). Holding the
    // writer costs its posts the log's and the file's syncs, 2-5 ms on a quiet disk and up to hundreds of ms on a
    // busy one, so it is kept for a log that would otherwise fill the disk.
    static constexpr int kRestartLogFrames = 262144;

    // `file`: the store's file, opened again for the checkpoints.
    RankWriter(std::unique_ptr<RankStore> store, const std::string& file,
               std::chrono::milliseconds checkpointEvery = kCheckpointEvery, int restartFrames = kRestartLogFrames);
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
    bool checkpointWaits_ = false;  // the checkpoints take the next turn of the writer
    uint64_t batches_ = 0, jobs_ = 0, committedSinceCheckpoint_ = 0;
    std::chrono::milliseconds checkpointEvery_;
    int restartFrames_;
    std::thread thread_, checkpointer_;
};
