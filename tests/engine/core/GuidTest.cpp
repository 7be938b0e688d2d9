#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"

namespace {

TEST(Guid, ShapeVersionAndVariant) {
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string g = eng::NewGuid();
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(std::regex_match(g, shape)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

// Replays draw their pieces from generators seeded this way: the hash must be the one of the string the same
// draw would have given.
TEST(Guid, HashIsTheHashOfTheTextTheSameDrawGives) {
    for (uint32_t seed : {1u, 5u, 77u}) {
        eng::Random::SeedEverySource(seed);
        std::vector<std::size_t> fromText;
        for (int i = 0; i < 20; ++i) fromText.push_back(std::hash<std::string>{}(eng::NewGuid()));
        eng::Random::SeedEverySource(seed);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(eng::NewGuidHash(), fromText[i]) << "seed " << seed << ", draw " << i;
    }
}

}  // namespace
