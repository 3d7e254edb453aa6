/*
 * Checks the seeded random generator: equal seeds repeat the same sequence, a few results are
 * pinned to exact numbers, and ranges and unit shapes stay within their limits. The generator's
 * state is shared by all its functions, so the tests seed it first and the order of calls decides
 * the results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/Random.h"

namespace {
// The four kinds of draw are mixed on one state, so a kind that used up a different number of
// steps between two runs would shift the values after it.
std::vector<float> Draw(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-2.0f, 2.0f));
        out.push_back(Random::value());
        out.push_back(Random::insideUnitCircle().x);
    }
    return out;
}
}  // namespace

TEST(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draw(1234), Draw(1234));
    EXPECT_NE(Draw(1234), Draw(1235));
}

TEST(RandomTest, SeededSequenceIsPinned) {
    // Committed content is generated from seeds: these numbers must not drift between
    // builds or standard libraries.
    Random::InitState(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(Random::Range(0, 100));
    EXPECT_EQ(got, (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
    // Seeding again rewinds the sequence. The first integer is 42 while the first value is about
    // 0.37, so integers are not simply value() times the range, and both need pinning.
    Random::InitState(42);
    EXPECT_EQ(Random::value(), 0.37454012f);
}

TEST(RandomTest, IntRangeExcludesHigh) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1}));
    // An empty or reversed integer range returns its low bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::Range(9, 10), 9);
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit in an int, so plain signed subtraction would
        // overflow.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random::InitState(99);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = Random::Range(1.5f, 2.5f);
        ASSERT_GE(r, 1.5f);
        ASSERT_LE(r, 2.5f);
        // Unlike integers, reversed float bounds still give a result between the two.
        float swapped = Random::Range(3.0f, -3.0f);
        ASSERT_GE(swapped, -3.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, InsideUnitShapes) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
    }
}
