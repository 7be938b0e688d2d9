// rankd's store in process: the used request keys.
#include <gtest/gtest.h>

#include <string>

#include "RankStore.h"
#include "support/TempDir.h"

namespace {

// Replays are refused while their token could still pass the time window; old keys are forgotten a couple of
// seconds at a time, so that a service that was down for long does not stall its first request on a delete.
TEST(RankStoreTest, AUsedKeyIsRefusedUntilItsTokenIsTooOldToPassAnyway) {
    testsupport::TempDir dir;
    std::string error;
    auto store = RankStore::Open((dir / "rank.db").string(), &error);
    ASSERT_TRUE(store) << error;
    constexpr int64_t kKeep = 600;
    auto key = [](int64_t t) { return "user_" + std::to_string(t) + "_0c6b7a52-1d1e-4b8a-9c52-5d8e0e7f0a11_1"; };

    // Keys of the seconds 1000..1009, and one a player sent just now.
    for (int64_t t = 1000; t < 1010; ++t) ASSERT_TRUE(store->TakeRequestKey(key(t), t, t, kKeep)) << t;
    ASSERT_TRUE(store->TakeRequestKey(key(5000), 5000, 5000, kKeep));
    EXPECT_FALSE(store->TakeRequestKey(key(1005), 1005, 5000, kKeep)) << "forgotten in one go";

    // Each second forgets the two oldest seconds of keys, never one inside the window.
    struct Case {
        int64_t now, tokenTime;
        bool fresh;
    };
    const Case cases[] = {
        {5001, 1001, true},   // went at 5000, with 1000
        {5002, 1003, true},   // went at 5001, with 1002
        {5003, 1009, false},  // not yet
        {5004, 5000, false},  // inside the window
    };
    for (const Case& c : cases)
        EXPECT_EQ(store->TakeRequestKey(key(c.tokenTime), c.tokenTime, c.now, kKeep), c.fresh)
            << "at " << c.now << " the key of " << c.tokenTime;
}

}  // namespace
