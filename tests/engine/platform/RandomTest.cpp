/*
 * Checks a seeded random generator: equal seeds replay equal sequences, integer and float draws
 * stay within their bounds, and small ranges come out evenly. Integer bounds come from a table of
 * arguments and expected results, while the other range checks use long runs. Each generator
 * starts from a fixed seed, so the statistical checks give the same result on every run.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

namespace eng {
namespace {

// Mixes raw, integer and float draws so that one comparison covers all three kinds; n rounds give
// 3n entries. Negative integers wrap on the cast, which is well defined: -50 becomes 2^64 - 50.
std::vector<uint64_t> draw(Random& r, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(r.next64());
        out.push_back(static_cast<uint64_t>(r.range(-50, 50)));
        out.push_back(static_cast<uint64_t>(r.range(0.0f, 1.0f) * 1e6f));
    }
    return out;
}

TEST(Random, SameSeedGivesSameSequenceAndReseedRestartsIt) {
    Random a(42), b(42), c(43);
    const auto seqA = draw(a, 500);
    EXPECT_EQ(seqA, draw(b, 500));
    EXPECT_NE(seqA, draw(c, 500));
    a.reseed(42);
    EXPECT_EQ(seqA, draw(a, 500));
}

// Replays and recorded test scenes depend on this exact sequence; it must not change between builds.
TEST(Random, SequenceIsPinned) {
    Random r(1);
    const uint64_t first[3] = {r.next64(), r.next64(), r.next64()};
    EXPECT_EQ(first[0], 0xb3f2af6d0fc710c5ULL);
    EXPECT_EQ(first[1], 0x853b559647364ceaULL);
    EXPECT_EQ(first[2], 0x92f89756082a4514ULL);
}

// The first argument is included and the second left out, whichever is larger: range(10, -10)
// gives -9 to 10. Equal arguments give that value.
struct IntBounds {
    int min, max;  // arguments
    int lo, hi;    // expected inclusive result range
};
std::ostream& operator<<(std::ostream& o, const IntBounds& c) {
    return o << "range(" << c.min << ", " << c.max << ")";
}

class RandomIntRange : public testing::TestWithParam<IntBounds> {};

TEST_P(RandomIntRange, StaysInBounds) {
    const IntBounds c = GetParam();
    Random r(7);
    for (int i = 0; i < 20000; ++i) {
        const int v = r.range(c.min, c.max);
        ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
        ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
    }
}

// The last two rows cover 2^32 - 1 values each, so max - min would overflow an int.
INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange,
                         testing::Values(IntBounds{0, 10, 0, 9}, IntBounds{-3, -1, -3, -2},
                                         IntBounds{10, -10, -9, 10}, IntBounds{5, 5, 5, 5},
                                         IntBounds{1, 0, 1, 1}, IntBounds{0, 1, 0, 0},
                                         IntBounds{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
                                         IntBounds{INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX}));

// 60000 / 6 makes 10000 expected hits per value and 40000 / 20 makes 2000. Both tolerances exceed
// five standard deviations, which are about 91 and 44.
TEST(Random, EveryValueOfASmallRangeOccursEvenly) {
    Random r(2024);
    std::map<int, int> forward, reversed;
    for (int i = 0; i < 60000; ++i) ++forward[r.range(0, 6)];
    for (int i = 0; i < 40000; ++i) ++reversed[r.range(10, -10)];
    ASSERT_EQ(forward.size(), 6u);
    for (const auto& [v, n] : forward) EXPECT_NEAR(n, 10000, 500) << v;
    ASSERT_EQ(reversed.size(), 20u);
    EXPECT_EQ(reversed.begin()->first, -9);
    EXPECT_EQ(reversed.rbegin()->first, 10);
    for (const auto& [v, n] : reversed) EXPECT_NEAR(n, 2000, 250) << v;
}

TEST(Random, FloatRangesAreInclusiveInEitherOrder) {
    Random r(99);
    float lo = 100, hi = -100, lo01 = 1, hi01 = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.range(8.0f, 11.0f);
        ASSERT_GE(v, 8.0f);
        ASSERT_LE(v, 11.0f);
        const float w = r.range(1.2f, 0.9f);
        ASSERT_GE(w, 0.9f);
        ASSERT_LE(w, 1.2f);
        const float u = r.value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        lo01 = std::min(lo01, u), hi01 = std::max(hi01, u);
    }
    // Over a width of 3, about 33 of the 100000 draws should fall within 0.001 of each end.
    EXPECT_LT(lo, 8.001f);
    EXPECT_GT(hi, 10.999f);
    EXPECT_LT(lo01, 0.0001f);
    EXPECT_GT(hi01, 0.9999f);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
    const float wide = r.range(-3.4e38f, 3.4e38f);  // the span overflows a float
    EXPECT_TRUE(std::isfinite(wide));
}

}  // namespace
}  // namespace eng
