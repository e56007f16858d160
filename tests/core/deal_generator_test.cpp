/*
 * Checks the random numbers behind the deals against fixed sequences. Each draw moves the seed by
 * one step that does not depend on the range asked for, so a seed tells how many draws were made;
 * the board and command tests rely on this to count them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/deal_generator.h"

namespace zenthoria::core {
namespace {

// Starts from a fresh generator on each call, so the sequences always begin with the very first
// draw.
std::vector<std::int32_t> Draws(std::int32_t n, int count) {
    DealGenerator generator;
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(generator.NextBelow(n));
    }
    return draws;
}

TEST(DealGenerator, FirstDrawOfAFreshGeneratorIsZeroForEveryRange) {
    for (std::int32_t n : {1, 2, 3, 25, 50, 2147483647}) {
        DealGenerator generator;
        EXPECT_EQ(generator.NextBelow(n), 0) << "n = " << n;
        EXPECT_EQ(generator.seed, 1U);
    }
}

TEST(DealGenerator, KnownDrawSequences) {
    EXPECT_EQ(Draws(50, 10), (std::vector<std::int32_t>{0, 1, 43, 10, 13, 33, 15, 8, 18, 21}));
    EXPECT_EQ(Draws(3, 10), (std::vector<std::int32_t>{0, 0, 2, 0, 0, 2, 0, 0, 1, 1}));
    EXPECT_EQ(Draws(1, 10), std::vector<std::int32_t>(10, 0));
}

TEST(DealGenerator, SeedDependsOnlyOnTheNumberOfDraws) {
    struct Case {
        int draws;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {1, 1U},          {2, 134775814U},    {3, 3698175007U},   {4, 870078620U},
        {5, 1172187917U}, {100, 3176944188U}, {200, 2321734840U}, {10000, 554857712U}};
    for (const Case& c : cases) {
        // Mixed ranges, including 1, must step the state exactly like any other draw.
        DealGenerator generator;
        for (int i = 0; i < c.draws; ++i) {
            // Every fourth draw uses range 1 and the others vary from 1 to 50: i = 49 gives 50,
            // and i = 51 gives 2.
            generator.NextBelow(i % 4 == 0 ? 1 : 1 + i % 50);
        }
        EXPECT_EQ(generator.seed, c.seed) << "after " << c.draws << " draws";
    }
}

TEST(DealGenerator, DrawsStayInRangeAtTheLargestRange) {
    DealGenerator generator;
    for (int i = 0; i < 1000; ++i) {
        // The largest 32-bit range is where an overflow or a sign error in the scaling would show
        // as a negative result.
        const std::int32_t draw = generator.NextBelow(2147483647);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 2147483647);
    }
}

}  // namespace
}  // namespace zenthoria::core
