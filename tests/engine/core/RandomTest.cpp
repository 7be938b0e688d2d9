/*
 * Tests the seeded generator and the shared random sequence built on the same arithmetic. Equal
 * seeds must give equal draws, and a few results are pinned to exact numbers so that a change in
 * the mapping shows up. Range limits differ by type: integers exclude the maximum, floats include
 * both ends.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

namespace {

std::vector<float> Draws(eng::RandomGenerator& g) {
    std::vector<float> out;
    // Mixing the three kinds of draw also checks that each uses up the same amount of the sequence
    // on every run.
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(g.Range(-100, 100)));
        out.push_back(g.Range(-1.5f, 7.25f));
        out.push_back(g.Value());
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    eng::RandomGenerator a(1234), b(1234), c(1235);
    auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(1234);
    EXPECT_EQ(first, Draws(a));
}

TEST(Random, SequenceIsPinnedAcrossLibraries) {
    // mt19937's first output for its default seed is fixed by the C++ standard; our mapping is plain
    // arithmetic on it, so these values hold on every standard library.
    eng::RandomGenerator g(5489);
    EXPECT_EQ(g.NextUInt(), 3499211612u);
    g.Seed(5489);
    EXPECT_EQ(g.Range(0, 10), 2);  // 3499211612 % 10
    g.Seed(5489);
    // Dividing by 4294967295, the largest output, lets the result reach exactly 1; here it is
    // about 0.8147.
    EXPECT_FLOAT_EQ(g.Range(0.0f, 1.0f), static_cast<float>(3499211612.0 / 4294967295.0));
}

TEST(Random, IntegerRangeExcludesMaxAndReturnsMinWhenEmpty) {
    eng::RandomGenerator g(7);
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 3), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(g.Range(0, 1), 0);
        int v = g.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (int i = 0; i < 1000; ++i) {
        // The span from lo to hi is 4294967295, which overflows int, so the width has to be
        // computed in a wider or unsigned type.
        int v = g.Range(lo, hi);
        ASSERT_LT(v, hi);
    }
}

TEST(Random, FloatRangeIsInclusiveAndAcceptsEitherOrder) {
    eng::RandomGenerator g(9);
    EXPECT_EQ(g.Range(2.0f, 2.0f), 2.0f);
    // The start values lie outside 0 to 1 on the wrong sides, so the first draw replaces both.
    float low = 10, high = -10;
    for (int i = 0; i < 5000; ++i) {
        float v = g.Range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        float u = g.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        low = std::min(low, u);
        high = std::max(high, u);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST(Random, SharedSequenceIsSeedableAndIndependentGeneratorsLeaveItAlone) {
    eng::Random::Seed(42);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(eng::Random::Range(0, 1000));

    eng::Random::Seed(42);
    std::vector<int> actual;
    for (int i = 0; i < 10; ++i) actual.push_back(eng::Random::Range(0, 1000));
    // Taken halfway on purpose: if creating or using this generator consumed a shared draw, the
    // last ten values would shift away from the expected ones.
    auto other = eng::Random::Independent();
    for (int i = 0; i < 100; ++i) other.Range(0, 1000);
    for (int i = 0; i < 10; ++i) actual.push_back(eng::Random::Range(0, 1000));
    EXPECT_EQ(actual, expected);

    eng::RandomGenerator same(42);
    eng::Random::Seed(42);
    // The shared sequence must match a separate generator with the same seed, so values can be
    // reproduced without touching shared state.
    EXPECT_EQ(eng::Random::Value(), same.Value());
}

}  // namespace
