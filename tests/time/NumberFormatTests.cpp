/*
 * Checks the text of a fraction written as a percentage: the value times a hundred, rounded to two
 * decimals unless told otherwise, with a culture's separators and sign spacing. A table runs over
 * the cultures first, then rounding is pinned to the stored binary value of a double, and last
 * come NaN, the infinities and the largest double. Expected texts are exact, spaces included.
 */
#include "platform/time/Culture.h"
#include "platform/time/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Zorva;

namespace {

// An unknown name fails the test but falls back to en-US, so the remaining rows of a table still
// run.
Culture Named(const char* name) {
    auto culture = Culture::FindByName(name);
    EXPECT_TRUE(culture) << name;
    return culture.value_or(Culture::EnUs());
}

struct PercentCase {
    const char* CultureName;
    double Value;
    const char* Expected;
};

TEST(NumberFormat, PercentInTheCulturesPattern) {
    const PercentCase cases[] = {
        {"en-US", 0.4567, "45.67%"},
        {"en-US", 0, "0.00%"},
        {"en-US", 1, "100.00%"},
        {"en-US", 0.5, "50.00%"},
        {"en-US", 12.345678, "1,234.57%"},
        {"en-US", -0.4567, "-45.67%"},
        // The double nearest 0.00005 lies above it: it rounds up.
        {"en-US", 0.00005, "0.01%"},
        {"en-US", 0.99999, "100.00%"},
        {"en-GB", 0.25, "25.00%"},
        {"", 0.4567, "45.67 %"},
        {"es-ES", 0.4567, "45,67 %"},
        {"es-ES", 12.345678, "1.234,57 %"},
        {"es-ES", -0.1, "-10,00 %"},
        {"es-MX", 0.4567, "45.67 %"},
        {"es-US", 1234.5, "123,450.00 %"},
        {"de-DE", 0.4567, "45,67 %"},
        {"fr-FR", 12.345678, "1\u202F234,57 %"},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(NumberFormat::Percent(c.Value, Named(c.CultureName)), c.Expected)
            << c.CultureName << " " << c.Value;
}

TEST(NumberFormat, PercentHalvesRoundAwayFromZeroOnTheExactValue) {
    const Culture& us = Culture::EnUs();
    // 0.125 and 0.375 are exact doubles: a true half rounds away from zero.
    EXPECT_EQ(NumberFormat::Percent(0.125, us, 0), "13%");
    EXPECT_EQ(NumberFormat::Percent(0.375, us, 0), "38%");
    EXPECT_EQ(NumberFormat::Percent(-0.125, us, 0), "-13%");
    // 0.285 and 0.995 are stored a little below them: they round down.
    EXPECT_EQ(NumberFormat::Percent(0.285, us, 0), "28%");
    EXPECT_EQ(NumberFormat::Percent(0.995, us, 0), "99%");
    // Decimals that are asked for are padded with zeros: 45.67 becomes 45.6700.
    EXPECT_EQ(NumberFormat::Percent(0.4567, us, 4), "45.6700%");
    // 9.999995 is stored a little above: 999.9995… rounds up across the thousands.
    EXPECT_EQ(NumberFormat::Percent(9.999995, us, 3), "1,000.000%");
}

TEST(NumberFormat, PercentOfValuesThatAreNoNumber) {
    const Culture& us = Culture::EnUs();
    // These come out bare, with no percent sign.
    EXPECT_EQ(NumberFormat::Percent(std::numeric_limits<double>::quiet_NaN(), us), "NaN");
    EXPECT_EQ(NumberFormat::Percent(std::numeric_limits<double>::infinity(), us), "∞");
    EXPECT_EQ(NumberFormat::Percent(-std::numeric_limits<double>::infinity(), us), "-∞");
    // The largest double still writes every digit.
    const std::string largest = NumberFormat::Percent(std::numeric_limits<double>::max(), us);
    // The maximum is about 1.7977e308, and a hundred times that no longer fits a double, so plain
    // multiplication would give infinity. The 311 digits before the point leave a first group of
    // two.
    EXPECT_EQ(largest.substr(0, 7), "17,976,");
    EXPECT_EQ(largest.substr(largest.size() - 4), ".00%");
}

} // namespace
