// The parts of the service's tickets: relative date-times, the seed's rules, the pictures of shows.
#include "service/MediaLibrary.h"
#include "service/SecretToken.h"
#include "service/SeedData.h"
#include "service/ServiceDateTime.h"
#include "tests/service/TestPng.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace Zorva::Testing {
namespace {

using Service::ServiceDateTime;

// IsValid sees the text alone while Resolve also takes the day, and each row demands that the two
// agree. A resolved text is written in full with seconds, and a text without a time means
// midnight.
TEST(ServiceDateTime, ResolvesRelativeAndAbsoluteTextsOnADay) {
    struct Case {
        const char* Text;
        const char* Today;
        const char* Resolved; // nullptr: not valid
    };
    // The rows cover the upper end of the accepted range and the calendar. today-40 from 2 June
    // goes back 2 days to 31 May, 31 more to 30 April and 7 more to 23 April. Ten years from 2
    // June 2025 are 3652 days with the leap days of 2028 and 2032, so 3660 lands on 10 June 2035,
    // and 3661 is one day past the limit. The year 2000 had a 29 February and 1900 had none.
    const Case cases[] = {
        {"today", "2025-06-02", "2025-06-02T00:00:00"},
        {"todayT23:59", "2025-06-02", "2025-06-02T23:59:00"},
        {"today+0T09:05:07", "2025-06-02", "2025-06-02T09:05:07"},
        {"today+30", "2025-06-02", "2025-07-02T00:00:00"},
        {"today-40T12:45", "2025-06-02", "2025-04-23T12:45:00"},
        {"today+1", "2024-02-28", "2024-02-29T00:00:00"},
        {"today+1", "2025-02-28", "2025-03-01T00:00:00"},
        {"today+1", "2025-12-31", "2026-01-01T00:00:00"},
        {"today-1", "2000-03-01", "2000-02-29T00:00:00"},
        {"today-1", "1900-03-01", "1900-02-28T00:00:00"},
        {"today+3660", "2025-06-02", "2035-06-10T00:00:00"},
        {"2023-09-30", "2025-06-02", "2023-09-30T00:00:00"},
        {"2023-09-30T18:30", "2025-06-02", "2023-09-30T18:30:00"},
        {"today+3661", "2025-06-02", nullptr},
        {"tomorrow", "2025-06-02", nullptr},
        {"today+", "2025-06-02", nullptr},
        {"today+1d", "2025-06-02", nullptr},
        {"today++1", "2025-06-02", nullptr},
        {"todayT24:00", "2025-06-02", nullptr},
        {"todayT9:00", "2025-06-02", nullptr},
        {"todayT09:60", "2025-06-02", nullptr},
        {"todayT09:00Z", "2025-06-02", nullptr},
        {"2025-02-29", "2025-06-02", nullptr},
        {"", "2025-06-02", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto resolved = ServiceDateTime::Resolve(c.Text, c.Today);
        EXPECT_EQ(ServiceDateTime::IsValid(c.Text), c.Resolved != nullptr);
        if (c.Resolved) {
            ASSERT_TRUE(resolved);
            EXPECT_EQ(*resolved, c.Resolved);
        } else {
            EXPECT_FALSE(resolved);
        }
    }
    // The seconds count from 1970 in UTC: 20241 whole days and 36000 seconds, which is 10:00 on 2
    // June 2025.
    EXPECT_EQ(ServiceDateTime::FromSeconds(1748858400), "2025-06-02T10:00:00");
}

TEST(ServiceSeedTickets, RejectsTicketsThatCannotServe) {
    // Puts the given JSON texts into a small seed: one institution with one account, id 1, that
    // holds the tickets. Slots default to none. Since the rest stays the same, a problem can come
    // only from the part a case varies.
    const auto seed = [](const std::string& shows, const std::string& tickets,
                         const std::string& slots = "[]") {
        return R"({"Institutions": [{"AppClientId": 46, "Name": "Q", "InitialAccessCode": "i", "ServiceKey": "k",
                   "KeyShift": 3, "Shows": )" +
               shows + R"(, "Slots": )" + slots + R"(, "Accounts": [{"Id": 1, "Username": "a@b.example",
                   "ContactId": 11, "Contacts": [{"ContactId": 11}], "Tickets": )" +
               tickets + "}]}]}";
    };
    const std::string show = R"([{"ShowReferenceId": 5, "ReservationTypeId": 1, "ShowTitle": "Stars"}])";
    struct Case {
        std::string Text;
        const char* Problem; // nullptr: the seed is good
    };
    // The good seed comes first and the others each break a rule. A problem starts with the id of
    // the ticket or slot concerned; for a value used twice that is the second user, ticket 8. The
    // slot cases depend on show 5 having ReservationTypeId 1: type 2 does not fit it, and 11
    // reserved places do not fit a capacity of 10.
    const Case cases[] = {
        {seed(
             show,
             R"([{"TicketId": 7, "List": "Available", "BenefitIds": [3, 4], "TicketExpiration": "today+3"}])"),
         nullptr},
        {seed(show, R"([{"TicketId": 7, "List": "Later"}])"),
         R"(ticket 7: "List" must be InUse, Available, Reservable, UsedSent or History)"},
        {seed(show, R"([{"TicketId": 7, "List": "InUse"}])"),
         R"(ticket 7: "Barcode" must be given for a ticket in use)"},
        {seed(show, R"([{"TicketId": 7, "List": "Reservable", "Barcode": "B1", "ReservationTypeId": 1}])"),
         R"(ticket 7: "List" Reservable holds entitlements (no barcode) with a ReservationTypeId)"},
        {seed(show, R"([{"TicketId": 7, "List": "History", "TicketExpiration": "tomorrow"}])"),
         R"(ticket 7: "TicketExpiration" must be a date-time written YYYY-MM-DD or today, today+N or today-N, with an optional time THH:MM)"},
        {seed(show, R"([{"TicketId": 7, "List": "History", "HasReservationId": true}])"),
         R"(ticket 7: "ReservationStartTime" must be given when HasReservationId is true)"},
        {seed(show, R"([{"TicketId": 7, "List": "History", "ShowReferenceId": 6}])"),
         R"(ticket 7: "ShowReferenceId" 6 is not a seeded show)"},
        {seed(
             show,
             R"([{"TicketId": 7, "List": "InUse", "Barcode": "B1"}, {"TicketId": 8, "List": "InUse", "Barcode": "B1"}])"),
         R"(ticket 8: "Barcode" "B1" is used twice)"},
        {seed(
             show,
             R"([{"TicketId": 7, "List": "Available", "BenefitIds": [3]}, {"TicketId": 8, "List": "Available", "BenefitIds": [3]}])"),
         R"(ticket 8: "BenefitIds" 3 is used twice)"},
        {seed(show, R"([{"TicketId": 7, "List": "Available", "BenefitIds": [0]}])"),
         R"(ticket 7: "BenefitIds" must hold positive whole numbers)"},
        {seed(show, "[]",
              R"([{"ReservationId": 9, "ReservationTypeId": 2, "ShowReferenceId": 5, "ShowName": "Stars",
                  "StartDateTime": "todayT10:00", "EndDateTime": "todayT11:00", "OnSaleStartDateTime": "today-1",
                  "OffSaleDateTime": "todayT09:45", "Capacity": 10}])"),
         R"(slot 9: "ReservationTypeId" must be its show's (1))"},
        {seed(show, "[]",
              R"([{"ReservationId": 9, "ReservationTypeId": 1, "ShowReferenceId": 5, "ShowName": "Stars",
                  "StartDateTime": "todayT10:00", "EndDateTime": "todayT11:00", "OnSaleStartDateTime": "today-1",
                  "OffSaleDateTime": "todayT09:45", "Capacity": 10, "Reserved": 11}])"),
         R"(slot 9: "Reserved" must not be more than the capacity)"},
    };
    for (const Case& c : cases) {
        Service::SeedData data;
        std::string problem;
        const bool ok = Service::SeedData::Parse(c.Text, data, problem);
        if (!c.Problem) {
            EXPECT_TRUE(ok) << problem;
            ASSERT_EQ(data.Institutions.size(), 1u);
            ASSERT_EQ(data.Institutions[0].Tickets.size(), 1u);
            // The ticket is written under its account in the text but read into the institution's
            // list, with AccountId filled from the account around it. Scannable and Qty are not in
            // the text, so true and 1 are defaults; Qty stays 1 although two benefit ids are
            // given.
            const Service::TicketRecord& ticket = data.Institutions[0].Tickets[0];
            EXPECT_EQ(ticket.AccountId, 1);
            EXPECT_EQ(ticket.BenefitIds, (std::vector<int>{3, 4}));
            EXPECT_TRUE(ticket.Scannable);
            EXPECT_EQ(ticket.Qty, 1);
            continue;
        }
        EXPECT_FALSE(ok) << c.Problem;
        // The whole message is compared, so a change of wording in the parser must be made in the
        // table too.
        EXPECT_EQ(problem, c.Problem);
    }
}

TEST(ServiceMedia, ShowsHaveAPosterAndAThumbnailOfTheirOwn) {
    Service::MediaLibrary media("Quarry Valley Museum", {{90001, "Night Sky Live"}, {90002, "Fossils"}});
    // A set of the PNG bytes: equal pictures would merge, so four entries for two shows in two
    // sizes prove that no two are the same.
    std::set<std::string> pictures;
    for (int show : {90001, 90002}) {
        for (bool thumbnail : {false, true}) {
            SCOPED_TRACE(Service::MediaLibrary::ShowPictureName(show, thumbnail));
            auto png = media.Find(Service::MediaLibrary::ShowPictureName(show, thumbnail));
            ASSERT_TRUE(png);
            DecodedPng picture;
            ASSERT_TRUE(DecodePng(*png, picture));
            EXPECT_EQ(picture.Width, thumbnail ? 360u : 1200u);
            EXPECT_EQ(picture.Height, thumbnail ? 360u : 675u);
            pictures.insert(*png);
        }
    }
    EXPECT_EQ(pictures.size(), 4u);
    // 90003 was not given to the library, and there is no -large picture of a show that was.
    // floor1.png is found though no show names it.
    EXPECT_FALSE(media.Find("show-90003.png"));
    EXPECT_FALSE(media.Find("show-90001-large.png"));
    EXPECT_TRUE(media.Find("floor1.png"));
}

TEST(ServiceSecretToken, DigitsAreDrawnEvenly) {
    std::array<int, 10> counts{};
    // 200 texts of 50 digits make 10000 draws. With a chance of 1 in 10 the standard deviation is
    // the root of 10000 x 0.1 x 0.9, which is 30, so the bounds lie 180 from 1000.
    for (int i = 0; i < 200; ++i) {
        const std::string digits = Service::SecretToken::NewDigits(50);
        ASSERT_EQ(digits.size(), 50u);
        for (char d : digits) {
            // Checked before the digit is used as an index, since another character would fall
            // outside the ten counters.
            ASSERT_TRUE(d >= '0' && d <= '9');
            ++counts[static_cast<std::size_t>(d - '0')];
        }
    }
    // 1000 expected each; six standard deviations either side.
    for (int count : counts) {
        EXPECT_GT(count, 820);
        EXPECT_LT(count, 1180);
    }
}

} // namespace
} // namespace Zorva::Testing
