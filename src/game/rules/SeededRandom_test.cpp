/*
 * Pins the number sequence of the seeded generators to exact values, so a change in the arithmetic
 * shows up as a failure. SeededRandom keeps its state in a static member, and the tests that use
 * it set the seed first, so they do not depend on run order. SeededGenerator holds a state per
 * object and is checked against the shared one.
 */
#include "game/rules/SeededRandom.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SeededRandomTest, SeedsMapToStartStates) {
    struct Case {
        int32_t seed;
        double state;
    };
    // The expected states fit a signed remainder by 2147483647, with 2147483646 added when the
    // result is not positive. INT32_MIN leaves -1 and so starts at 2147483645.
    const Case cases[] = {
        {0, 2147483646.0}, {2147483647, 2147483646.0},  {-5, 2147483641.0},       {1, 1.0},
        {12345, 12345.0},  {-2147483647, 2147483646.0}, {INT32_MIN, 2147483645.0}};
    for (const Case& c : cases) {
        SeededRandom::SetSeed(c.seed);
        EXPECT_EQ(SeededRandom::seed, c.state) << "seed " << c.seed;
    }
}

TEST(SeededRandomTest, StepsAreTheMinimalStandardSequence) {
    SeededRandom::SetSeed(1);
    // The draw is the new state less one, over 2^31: state 1 would give exactly 0, and the result
    // stays below 1.
    EXPECT_EQ(SeededRandom::NextRandom(), (16807.0 - 1.0) / 2147483648.0);
    EXPECT_EQ(SeededRandom::seed, 16807.0);
    SeededRandom::NextRandom();
    EXPECT_EQ(SeededRandom::seed, 282475249.0);
    SeededRandom::NextRandom();
    EXPECT_EQ(SeededRandom::seed, 1622650073.0);  // 16807^3 mod (2^31 - 1)
    // The well-known check value of the generator: state after 10000 steps from 1.
    SeededRandom::SetSeed(1);
    for (int i = 0; i < 10000; ++i) {
        SeededRandom::NextRandom();
    }
    EXPECT_EQ(SeededRandom::seed, 1043618065.0);
}

TEST(SeededRandomTest, RangeCoversBothBoundsAndNothingElse) {
    SeededGenerator rng;
    rng.SetSeed(42);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        const int32_t v = rng.RandomRange(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        sawLow = sawLow || v == 3;
        sawHigh = sawHigh || v == 7;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    // An empty range (high = low - 1) answers low and still advances the state.
    const double before = rng.seed;
    EXPECT_EQ(rng.RandomRange(5, 4), 5);
    EXPECT_NE(rng.seed, before);
}

TEST(SeededRandomTest, LocalGeneratorMatchesSharedOne) {
    SeededGenerator local;
    local.SetSeed(777);
    SeededRandom::SetSeed(777);
    // The draws alternate, so any state shared between the two would make them diverge.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(local.RandomRange(0, 100), SeededRandom::RandomRange(0, 100));
    }
    EXPECT_EQ(local.seed, SeededRandom::seed);
}

}  // namespace
}  // namespace orvane
