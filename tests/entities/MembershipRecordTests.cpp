/*
 * Covers the membership record, its computed active flag and the three-way status derived from a
 * stored login answer. Being active depends on today's local date as well as on the status the
 * service sent, so the tests put a clock guard in place that fixes time and time zone. Round trips
 * pin the JSON form first. Tables then walk the clock across the expiry day and compare the forms
 * that use the device clock with those that are handed one.
 */
#include "../time/DeviceClockGuard.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/MembershipEntity.h"
#include "entities/account/StoredMembershipStatus.h"
#include "platform/json/Json.h"
#include "tests/support/ReadRecord.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

using Testing::Read;

// Input and expected output at once. The final IsActive is computed on writing, so it matches only
// while the clock stands on or before the expiry date.
const char* MembershipJson =
    R"({"Id":4410,"MemberNumber":"M-0012345",)"
    R"("Members":[{"MemberType":0,"ContactId":30077,"Barcode":"41000123450",)"
    R"("Roles":[{"Role":1,"RoleDescription":"Primary cardholder","ClientApp":1}]},)"
    R"({"MemberType":2,"ContactId":30078,"Barcode":"41000123451","Roles":[]}],)"
    R"("MembershipType":{"SKU":"MEM-FAM-12","MembershipTypeId":3,"MembershipAttendanceLimit":4,)"
    R"("Description":"Family"},"MembershipStatus":0,"ExpirationDate":"2026-03-31T00:00:00","IsActive":true})";

TEST(MembershipEntityTest, RoundTripsTheServiceForm) {
    // Without a fixed clock the flag would turn false once the real date passed 31 March 2026, and
    // the text comparison would fail.
    DeviceClockGuard clock("America/Chicago", DateTime(2025, 6, 30, 17, 0, 0));
    auto membership = Read<MembershipEntity>(MembershipJson);
    EXPECT_EQ(membership.Id, 4410);
    EXPECT_EQ(membership.MemberNumber, "M-0012345");
    ASSERT_EQ(membership.Members.size(), 2u);
    EXPECT_EQ(membership.Members[0].Barcode, "41000123450");
    ASSERT_EQ(membership.Members[0].Roles.size(), 1u);
    EXPECT_EQ(membership.Members[0].Roles[0].RoleDescription, "Primary cardholder");
    EXPECT_EQ(membership.Members[1].MemberType, 2);
    ASSERT_TRUE(membership.MembershipType);
    EXPECT_EQ(membership.MembershipType->MembershipTypeId, 3);
    EXPECT_EQ(membership.MembershipType->Description, "Family");
    EXPECT_EQ(membership.ExpirationDate, DateTime(2026, 3, 31));
    EXPECT_TRUE(membership.IsActive());
    EXPECT_EQ(ToJson(membership), MembershipJson);
}

TEST(MembershipEntityTest, NullsAndMissingMembersKeepDefaults) {
    DeviceClockGuard clock("UTC", DateTime(2025, 6, 30));
    auto membership =
        Read<MembershipEntity>(R"({"Id":7,"Members":null,"MembershipType":null,"Renewal":{"Due":true},)"
                               R"("ExpirationDate":"2025-12-31T00:00:00"})");
    // A null list becomes an empty one and is written as [], whereas the null membership type
    // stays null.
    EXPECT_TRUE(membership.Members.empty());
    EXPECT_EQ(membership.MembershipType, nullptr);
    // A missing status reads as 0, the value that counts as active, so the written flag is true
    // with the expiry still half a year off.
    EXPECT_EQ(membership.MembershipStatus, 0);
    EXPECT_EQ(ToJson(membership),
              R"({"Id":7,"MemberNumber":null,"Members":[],"MembershipType":null,)"
              R"("MembershipStatus":0,"ExpirationDate":"2025-12-31T00:00:00","IsActive":true})");
    // A member without roles keeps an empty list.
    auto member = Read<MemberEntity>(R"({"MemberType":1,"ContactId":5,"Barcode":"9"})");
    EXPECT_TRUE(member.Roles.empty());
    EXPECT_EQ(ToJson(member), R"({"MemberType":1,"ContactId":5,"Barcode":"9","Roles":[]})");
    // Status 0 alone does not make a new record active: its expiry is the first day of year 1,
    // long past for the fixed clock.
    EXPECT_EQ(ToJson(MembershipEntity{}),
              R"({"Id":0,"MemberNumber":null,"Members":[],"MembershipType":null,"MembershipStatus":0,)"
              R"("ExpirationDate":"0001-01-01T00:00:00","IsActive":false})");
}

TEST(MembershipEntityTest, IsActiveIsComputedNeverRead) {
    DeviceClockGuard clock("UTC", DateTime(2025, 6, 30));
    // The expiry lies years ahead, so the status of 80 is what makes this inactive, against the
    // true that was received.
    auto lapsed = Read<MembershipEntity>(
        R"({"MembershipStatus":80,"ExpirationDate":"2030-01-01T00:00:00","IsActive":true})");
    EXPECT_FALSE(lapsed.IsActive());
    EXPECT_NE(ToJson(lapsed).find(R"("IsActive":false)"), std::string::npos);
}

// The last day of the membership counts in full, in the device's local time.
TEST(MembershipEntityTest, ActiveUntilTheEndOfTheExpiryDay) {
    DeviceClockGuard device("America/Chicago");
    // The same clock that the device-wide lookup uses, so moving it affects both forms of IsActive
    // below.
    FixedWallClock& clock = *device.Clock;
    MembershipEntity membership;
    membership.ExpirationDate = DateTime(2025, 6, 30);
    const struct {
        // The rows step over the boundary: with expiry on 30 June, the last second of that day is
        // still active and midnight on 1 July is not. The expiry is compared with the start of the
        // current local day, not with the current time.
        DateTime LocalNow;
        int Status;
        bool Expected;
    } cases[] = {
        {DateTime(2025, 6, 29, 23, 59, 59), 0, true},
        {DateTime(2025, 6, 30, 0, 0, 0), 0, true},
        {DateTime(2025, 6, 30, 12, 0, 0), 0, true},
        {DateTime(2025, 6, 30, 23, 59, 59), 0, true},
        {DateTime(2025, 7, 1, 0, 0, 0), 0, false},
        {DateTime(2025, 7, 1, 12, 0, 0), 0, false},
        // Only the service's Active counts.
        {DateTime(2025, 6, 30, 12, 0, 0), 1, false},
        {DateTime(2025, 6, 30, 12, 0, 0), 3, false},
        {DateTime(2025, 6, 29, 12, 0, 0), 80, false},
    };
    for (const auto& c : cases) {
        clock.SetLocalNow(c.LocalNow);
        membership.MembershipStatus = c.Status;
        std::string at = c.LocalNow.ToIsoString() + " status " + std::to_string(c.Status);
        // The form without an argument takes the device clock, and must agree with the one that is
        // handed the same clock.
        EXPECT_EQ(membership.IsActive(), c.Expected) << at;
        EXPECT_EQ(membership.IsActive(clock), c.Expected) << at;
    }

    // The local date decides: 03:00 UTC on 1 July is still 30 June in Chicago.
    clock.SetUtcNow(DateTime(2025, 7, 1, 3, 0, 0, 0, DateTimeKind::Utc));
    membership.MembershipStatus = 0;
    EXPECT_TRUE(membership.IsActive());
    clock.SetTimeZoneName("UTC");
    EXPECT_FALSE(membership.IsActive());

    // An expiry with a time of day is still compared with today's midnight.
    membership.ExpirationDate = DateTime(2025, 7, 1, 0, 0, 1);
    EXPECT_TRUE(membership.IsActive());
}

TEST(StoredMembershipStatusTest, NoneActiveOrExpired) {
    DeviceClockGuard device("Europe/Zurich");
    // One second before midnight, so that comparing with the current time instead of the date
    // would turn the row expiring on 30 June to Expired.
    device.Clock->SetLocalNow(DateTime(2025, 6, 30, 23, 59, 59));
    auto membership = [](int status, DateTime expires) {
        auto m = std::make_shared<MembershipEntity>();
        m->MembershipStatus = status;
        m->ExpirationDate = expires;
        return m;
    };
    // A missing membership is None. One that is present is Active with status 0 and an expiry not
    // before today's midnight, and Expired in the other rows, even with a date far ahead. An
    // expiry at 23:59:59 on 29 June misses that midnight by one second.
    const struct {
        std::shared_ptr<MembershipEntity> Membership;
        MembershipStatusEnum Expected;
    } cases[] = {
        {nullptr, MembershipStatusEnum::None},
        {membership(0, DateTime(2026, 3, 31)), MembershipStatusEnum::Active},
        {membership(0, DateTime(2025, 6, 30)), MembershipStatusEnum::Active},
        {membership(0, DateTime(2025, 6, 29, 23, 59, 59)), MembershipStatusEnum::Expired},
        {membership(1, DateTime(2026, 3, 31)), MembershipStatusEnum::Expired},
        {membership(2, DateTime(2026, 3, 31)), MembershipStatusEnum::Expired},
        {membership(3, DateTime(2026, 3, 31)), MembershipStatusEnum::Expired},
        {membership(80, DateTime(2026, 3, 31)), MembershipStatusEnum::Expired},
        {membership(99, DateTime(2026, 3, 31)), MembershipStatusEnum::Expired},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The pointer may be null, which is how an account without a membership is expressed. The
        // forms taking a clock or the whole login answer must give the same result.
        EXPECT_EQ(StoredMembershipStatus(c.Membership.get()), c.Expected) << "case " << i;
        EXPECT_EQ(StoredMembershipStatus(c.Membership.get(), *device.Clock), c.Expected) << "case " << i;
        AccountLoginResponseEntity answer;
        answer.Membership = c.Membership;
        EXPECT_EQ(StoredMembershipStatus(answer), c.Expected) << "case " << i;
    }

    // A login answer as the service sends it.
    auto answer = Read<AccountLoginResponseEntity>(R"({"Membership":null,"ResponseCode":0})");
    // The casts pin the numbers behind the results: 99 for None, 0 for Active and 80 for Expired.
    // A received status of 99 is a different matter, and the table above maps it to Expired.
    EXPECT_EQ(int(StoredMembershipStatus(answer, *device.Clock)), 99);
    answer = Read<AccountLoginResponseEntity>(
        R"({"Membership":{"MembershipStatus":0,"ExpirationDate":"2025-07-01T00:00:00"},"ResponseCode":0})");
    EXPECT_EQ(int(StoredMembershipStatus(answer, *device.Clock)), 0);
    // The answer itself is unchanged; moving the clock past its expiry of 1 July is enough, since
    // the status is worked out at each call.
    device.Clock->SetLocalNow(DateTime(2025, 7, 2));
    EXPECT_EQ(int(StoredMembershipStatus(answer, *device.Clock)), 80);
}

} // namespace
} // namespace Zorva
