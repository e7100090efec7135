/*
 * Checks the ranges of Random's numbers and that a seed fixes their sequence. The seeds are
 * constants, so each run draws the same numbers and the statistical checks cannot fail by chance.
 */
#include "platform/base/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace Zorva;

namespace {

TEST(Random, NextStaysInItsHalfOpenRange) {
    Random random(5);
    std::map<int, int> seen;
    // With 2000 draws over the four values 3 to 6, each is expected to turn up, both ends
    // included.
    for (int i = 0; i < 2000; ++i)
        ++seen[random.Next(3, 7)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 6);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(5, 2), 5); // an empty range gives its lower end
}

TEST(Random, NextDoubleStaysInTheUnitInterval) {
    Random random(11);
    // Each starts at the opposite end, so the first draw already replaces them.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    auto draw = [](Random& random) {
        std::vector<int> numbers;
        for (int i = 0; i < 50; ++i)
            numbers.push_back(random.Next(0, 1000));
        return numbers;
    };
    Random a(2024), b(2024), c(2025);
    EXPECT_EQ(draw(a), draw(b));
    EXPECT_NE(draw(a), draw(c));
}

} // namespace
