/*
 * Checks a clock that starts at a chosen local time, keeps the zone of the clock beneath it and
 * advances with it.
 */
#include "platform/time/FixedWallClock.h"
#include "platform/time/ShiftedWallClock.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

TEST(ShiftedWallClockTest, StartsAtALocalTimeAndRunsWithItsClock) {
    // In November Chicago is six hours behind UTC, in June five: the start must use June's offset.
    auto real = std::make_shared<FixedWallClock>(DateTime(2031, 11, 20, 23, 30, 0), "America/Chicago");
    auto shifted = ShiftedWallClock::StartingAt(DateTime(2025, 6, 2, 10, 0, 0), real);
    EXPECT_EQ(shifted->TimeZoneName(), "America/Chicago");
    // 10:00 in Chicago in June is 15:00 UTC.
    EXPECT_EQ(shifted->UtcNow(), DateTime(2025, 6, 2, 15, 0, 0));
    EXPECT_EQ(shifted->UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Today(*shifted), DateTime(2025, 6, 2));
    real->Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(DateTime::Now(*shifted), DateTime(2025, 6, 2, 11, 30, 0));
    // 11:30 plus 14 hours is 01:30 on 3 June.
    real->Advance(TimeSpan::FromHours(14));
    EXPECT_EQ(DateTime::Today(*shifted), DateTime(2025, 6, 3)) << "the day ends as days do";
}

} // namespace
} // namespace Zorva
