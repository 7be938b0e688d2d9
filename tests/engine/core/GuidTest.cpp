#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Guid.h"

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

}  // namespace
