// rankd's writer in process: what a batch commits when one of its jobs fails half-way.
#include <gtest/gtest.h>

#include <condition_variable>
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

}  // namespace
