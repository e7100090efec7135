/*
 * Checks zone lookup by name, conversion between UTC and wall time around clock changes, and where
 * the device's zone comes from. The last two tests change state shared by the whole process: one
 * ends with the system clock installed as the device clock, the other puts the TZ variable back.
 */
#include "DeviceClockGuard.h"
#include "platform/time/SystemWallClock.h"
#include "platform/time/TimeZone.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Zorva {
namespace {

int64_t OffsetMinutes(const TimeZone& zone, const DateTime& value) {
    return zone.GetUtcOffsetTicks(value) / TimeSpan::TicksPerMinute;
}

TEST(TimeZoneTest, OffsetsOfKnownZones) {
    struct Case {
        const char* Zone;
        DateTime Utc;
        int Minutes;
    };
    const Case cases[] = {
        {"Europe/Zurich", DateTime(2025, 1, 15, 12, 0), 60},
        {"Europe/Zurich", DateTime(2025, 7, 15, 12, 0), 120},
        {"America/New_York", DateTime(2025, 1, 15, 12, 0), -300},
        {"America/New_York", DateTime(2025, 7, 15), -240},
        {"Asia/Kolkata", DateTime(2025, 7, 15), 330},
        {"UTC", DateTime(2025, 7, 15), 0},
        {"Etc/UTC", DateTime(2025, 7, 15), 0},
    };
    for (const auto& c : cases) {
        auto zone = TimeZone::FindById(c.Zone);
        ASSERT_TRUE(zone) << c.Zone;
        EXPECT_EQ(zone->Id(), c.Zone);
        // The table's times are marked UTC first, so that they stand for instants and not for wall
        // times.
        EXPECT_EQ(OffsetMinutes(*zone, DateTime::SpecifyKind(c.Utc, DateTimeKind::Utc)), c.Minutes) << c.Zone;
    }
    EXPECT_FALSE(TimeZone::FindById("Nowhere/Atlantis"));
    EXPECT_FALSE(TimeZone::FindById(""));
    EXPECT_EQ(TimeZone::FindByIdOrUtc("Nowhere/Atlantis").Id(), "UTC");
    ASSERT_TRUE(TimeZone::FindById(":Europe/Zurich")); // the $TZ form
}

TEST(TimeZoneTest, ClockChangesInZurich) {
    auto zurich = TimeZone::FindById("Europe/Zurich");
    ASSERT_TRUE(zurich);
    // 30 March 2025: 02:00 local jumps to 03:00. A skipped wall time takes the offset before the gap.
    EXPECT_EQ(zurich->ToUtc(DateTime(2025, 3, 30, 2, 30).Ticks()), DateTime(2025, 3, 30, 1, 30));
    // Past the gap the offset is +2, so 03:30 lands on the same instant as the skipped 02:30 at
    // +1.
    EXPECT_EQ(zurich->ToUtc(DateTime(2025, 3, 30, 3, 30).Ticks()), DateTime(2025, 3, 30, 1, 30));
    // 26 October 2025: 03:00 local goes back to 02:00. A repeated wall time reads as standard time.
    EXPECT_EQ(zurich->ToUtc(DateTime(2025, 10, 26, 2, 30).Ticks()), DateTime(2025, 10, 26, 1, 30));
    // Two instants an hour apart share one wall time: 00:30 UTC at +2 and 01:30 UTC at +1 both
    // read 02:30.
    EXPECT_EQ(zurich->FromUtc(DateTime(2025, 10, 26, 0, 30).Ticks()), DateTime(2025, 10, 26, 2, 30));
    EXPECT_EQ(zurich->FromUtc(DateTime(2025, 10, 26, 1, 30).Ticks()), DateTime(2025, 10, 26, 2, 30));
    // Equality ignores the kind, as Local and Utc results both match plain values above, so the
    // kinds need checks of their own.
    EXPECT_EQ(zurich->FromUtc(DateTime(2025, 10, 26, 1, 30).Ticks()).Kind(), DateTimeKind::Local);
    EXPECT_EQ(zurich->ToUtc(DateTime(2025, 10, 26, 2, 30).Ticks()).Kind(), DateTimeKind::Utc);
}

TEST(TimeZoneTest, DeviceZoneFollowsTheDeviceClock) {
    {
        // The inner block ends the guard before the device is set to null below; a guard outliving
        // that would put the former clock back.
        DeviceClockGuard device("America/New_York");
        EXPECT_EQ(TimeZone::Device().Id(), "America/New_York");
        EXPECT_EQ(DateTime(2025, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(),
                  DateTime(2025, 1, 15, 7, 0));
        EXPECT_EQ(DateTime(2025, 1, 15, 7, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
                  DateTime(2025, 1, 15, 12, 0));
    }
    IWallClock::SetDevice(nullptr);
    EXPECT_NE(dynamic_cast<SystemWallClock*>(IWallClock::Device().get()), nullptr);
}

TEST(TimeZoneTest, SystemClockTakesTheZoneFromTz) {
    // The text is copied because setenv may invalidate what getenv returned. The pointer is later
    // tested only for null, which tells an unset TZ from an empty one.
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "Asia/Tokyo", 1);
    SystemWallClock clock;
    EXPECT_EQ(clock.TimeZoneName(), "Asia/Tokyo");
    setenv("TZ", "Not/AZone", 1);
    EXPECT_FALSE(clock.TimeZoneName().empty());
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_GT(clock.UtcNow(), DateTime(2024, 1, 1));
}

} // namespace
} // namespace Zorva
