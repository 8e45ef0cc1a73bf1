// The game's random generator: fixed draws for a seed, every draw inside its range, and no value of a
// range more likely than another.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace {

std::vector<int> draws(engine::Random& random, int n, int min, int maxExclusive) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(random.range(min, maxExclusive));
    return out;
}

// Every scenario written for a seed relies on these (the browser build draws them too: tests/web).
TEST(Random, ASeedDrawsTheSameNumbersAfterAReseed) {
    engine::Random random(3);
    const std::vector<int> first = draws(random, 8, 2, 6);
    EXPECT_EQ(first, (std::vector<int>{4, 4, 5, 2, 4, 5, 3, 2}));
    random.seed(3);
    EXPECT_EQ(draws(random, 8, 2, 6), first);
    random.seed(1);
    EXPECT_NE(draws(random, 8, 2, 6), first);
}

TEST(Random, DrawsStayInsideTheirRange) {
    struct Case {
        int min, maxExclusive;
    };
    for (const Case c : {Case{0, 1}, Case{2, 6}, Case{-5, 5}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX},
                         Case{INT_MIN, INT_MIN + 2}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        engine::Random random(7);
        bool sawMin = false, sawTop = false;
        for (int v : draws(random, 2000, c.min, c.maxExclusive)) {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            sawMin |= v == c.min;
            sawTop |= v == c.maxExclusive - 1;
        }
        if (int64_t(c.maxExclusive) - c.min <= 10) {
            EXPECT_TRUE(sawMin && sawTop) << "both ends are drawn";
        }
    }
    engine::Random random(7);
    EXPECT_EQ(random.range(4, 4), 4) << "an empty range gives its start";
    EXPECT_EQ(random.range(4, -3), 4);
    for (int i = 0; i < 2000; ++i) {
        const float u = random.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(Random, EveryValueOfARangeIsEquallyLikely) {
    engine::Random random(11);
    std::array<int, 6> counts{};
    for (int v : draws(random, 60000, 0, 6)) ++counts[size_t(v)];
    for (int n : counts) EXPECT_NEAR(n, 10000, 500);

    // Over 1.5 * 2^31 values a 32-bit draw cut down by multiplying alone gives every third value twice
    // the chance of the others (half the draws instead of a third): the redraws even it out.
    const int min = -1610612736, maxExclusive = 1610612736;
    std::array<int, 3> thirds{};
    for (int v : draws(random, 30000, min, maxExclusive)) ++thirds[size_t((int64_t(v) - min) % 3)];
    for (int n : thirds) EXPECT_NEAR(n, 10000, 600);
}

}  // namespace
