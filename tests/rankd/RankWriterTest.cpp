// rankd's writer in process: what a batch commits when one of its jobs fails half-way, and the log it leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "RankStore.h"
#include "RankWriter.h"
#include "support/TempDir.h"

namespace {

// A job that writes the player's name and then, when told, fails as a broken store would.
RankService::Job NameJob(const std::string& user, bool fails) {
    return [user, fails](RankStore& s) {
        s.SetPlayerInfo(user, "Name of " + user, "English", "{}");
        if (fails) throw std::runtime_error("disk I/O error");
        return RankReply{200, "{}"};
    };
}

TEST(RankWriterTest, AJobFailingHalfWayTakesBackOnlyItselfFromItsBatch) {
    testsupport::TempDir dir;
    const std::string file = (dir / "rank.db").string();
    std::string error;
    auto store = RankStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    RankWriter writer(std::move(store), file);

    // The first job holds the writer until the others are queued, so that those are written as one batch.
    std::mutex mutex;
    std::condition_variable wake;
    bool queued = false;
    std::promise<void> holding;
    writer.Submit(
        [&](RankStore&) {
            holding.set_value();
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return queued; });
            return RankReply{200, "{}"};
        },
        [](RankReply) {});
    holding.get_future().wait();

    const std::vector<std::pair<std::string, bool>> jobs{{"before", false}, {"broken", true}, {"after", false}};
    std::vector<std::future<RankReply>> replies;
    for (const auto& [user, fails] : jobs) {
        auto reply = std::make_shared<std::promise<RankReply>>();
        replies.push_back(reply->get_future());
        writer.Submit(NameJob(user, fails), [reply](RankReply r) { reply->set_value(std::move(r)); });
    }
    {
        std::lock_guard lock(mutex);
        queued = true;
    }
    wake.notify_all();
    std::vector<int> statuses;
    for (auto& r : replies) statuses.push_back(r.get().status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 500, 200}));
    EXPECT_EQ(writer.Batches(), 2u) << "the three were not written as one batch";
    writer.Stop();

    auto reader = RankStore::Open(file, &error, false);
    ASSERT_TRUE(reader) << error;
    for (const auto& [user, fails] : jobs) {
        auto row = reader->PlayerRow(user);
        EXPECT_EQ(row.has_value(), !fails) << user;
        if (row) {
            EXPECT_EQ(row->name, "Name of " + user);
        }
    }
}

// The log's checkpoint sequence (bytes 12-15 of its header, big-endian): one more each time the log starts again
// at its head.
uint32_t LogSequence(const std::string& logFile) {
    std::ifstream in(logFile, std::ios::binary);
    unsigned char header[16] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    return static_cast<uint32_t>(header[12]) << 24 | static_cast<uint32_t>(header[13]) << 16 |
           static_cast<uint32_t>(header[14]) << 8 | header[15];
}

// Posts one after another, with no pause for the checkpoints to find the log still: some always commit while one
// copies. The log must still start again at its head, and nothing written is lost.
TEST(RankWriterTest, UnderASteadyStreamOfWritesTheLogStartsAgainAtItsHead) {
    testsupport::TempDir dir;
    const std::string file = (dir / "rank.db").string();
    std::string error;
    auto store = RankStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    RankWriter writer(std::move(store), file, std::chrono::milliseconds(5), 64);
    auto write = [&](const std::string& user) {
        RankService::Job job = NameJob(user, false);
        if (auto reply = writer.TryNow(job)) return reply->status;
        std::promise<RankReply> reply;
        writer.Submit(std::move(job), [&reply](RankReply r) { reply.set_value(std::move(r)); });
        return reply.get_future().get().status;
    };
    ASSERT_EQ(write("p0"), 200);
    const uint32_t first = LogSequence(file + "-wal");
    // The bound on posts only ends a run that fails; a passing one ends on the third new start.
    int posts = 1;
    while (posts < 50000 && LogSequence(file + "-wal") < first + 3) {
        for (int i = 0; i < 20; ++i, ++posts) ASSERT_EQ(write("p" + std::to_string(posts)), 200);
    }
    EXPECT_GE(LogSequence(file + "-wal"), first + 3) << "after " << posts << " posts";
    writer.Stop();

    auto reader = RankStore::Open(file, &error, false);
    ASSERT_TRUE(reader) << error;
    for (int i : {0, posts / 2, posts - 1}) EXPECT_TRUE(reader->PlayerRow("p" + std::to_string(i))) << i;
}

}  // namespace
