#include <gtest/gtest.h>

#include "engine/core/VectorPool.h"

namespace {

// Nested walks each get their own buffer, and a returned buffer comes back empty but keeps its storage.
TEST(VectorPoolTest, NestedLeasesAreDistinctAndReturnedBuffersAreReusedEmpty) {
    eng::VectorPool<int> pool;
    const int* storage = nullptr;
    {
        auto outer = pool.Lend();
        outer->assign({1, 2, 3});
        {
            auto inner = pool.Lend();
            EXPECT_NE(&*inner, &*outer);
            EXPECT_TRUE(inner->empty());
            inner->push_back(9);
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
        storage = outer->data();
    }
    // Last in, first out: the outer buffer went back last.
    auto again = pool.Lend();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
    again->push_back(4);
    EXPECT_EQ(again->data(), storage);
}

}  // namespace
