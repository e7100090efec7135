// Which section of My Tickets each ticket falls into, on a fixed day.
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "tickets/mytickets/TicketSorting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Zorva;

namespace {

// Passed to the sorting explicitly, so the results do not depend on the day the tests run. It is
// midnight, which makes the hour and second offsets below count from the start of the day.
const DateTime Today(2025, 6, 2);

// Neither is a real outcome: a ticket can be left out of both sections.
enum class Where { Today, Available, Neither };

struct Case {
    const char* Name;
    bool Issued;
    bool Reserved;
    std::optional<DateTime> Expiration;
    Where Expected;
};

// The barcode is what makes a ticket issued here; without one the field keeps its default.
AccountTicketItemEntityPtr Make(int id, bool issued, bool reserved, std::optional<DateTime> expiration) {
    auto ticket = std::make_shared<AccountTicketItemEntity>();
    ticket->TicketId = id;
    if (issued)
        ticket->Barcode = "QVT" + std::to_string(id);
    ticket->HasReservationId = reserved;
    ticket->TicketExpiration = expiration;
    return ticket;
}

// Runs both sortings and looks for this very ticket object, since the pointers are compared and
// not the ids. A ticket found in both sections fails the test, so the order of the final choice
// does not hide an overlap.
Where Place(const AccountTicketsResponseEntity& tickets, const AccountTicketItemEntityPtr& ticket) {
    auto today = TicketSorting::TodayTickets(tickets, Today);
    auto available = TicketSorting::AvailableTickets(tickets, Today);
    bool inToday = std::find(today.begin(), today.end(), ticket) != today.end();
    bool inAvailable = std::find(available.begin(), available.end(), ticket) != available.end();
    EXPECT_FALSE(inToday && inAvailable);
    return inToday ? Where::Today : inAvailable ? Where::Available : Where::Neither;
}

// For issued tickets the reservation decides whether the expiration counts. Without one they
// belong to today, even when expired last year; with one the calendar day decides, so 86399
// seconds after midnight is today and 86400 is available. Tickets that are not issued are
// available whatever their dates.
TEST(TicketSorting, AnAvailableEntryFallsWhereItsBarcodeReservationAndExpirationSay) {
    const Case cases[] = {
        {"issued, no reservation, expired last year", true, false, Today.AddYears(-1), Where::Today},
        {"issued, no reservation, no expiration", true, false, std::nullopt, Where::Today},
        {"issued, reserved, expiring today at noon", true, true, Today.AddHours(12), Where::Today},
        {"issued, reserved, expiring tomorrow", true, true, Today.AddDays(1), Where::Available},
        {"issued, reserved, expired yesterday", true, true, Today.AddDays(-1), Where::Neither},
        {"issued, reserved, no expiration", true, true, std::nullopt, Where::Neither},
        {"not issued, no reservation", false, false, Today.AddDays(60), Where::Available},
        {"not issued, reserved, expired", false, true, Today.AddDays(-3), Where::Available},
        {"issued at the last second of today", true, true, Today.AddSeconds(86399), Where::Today},
        {"issued, reserved, the first second of tomorrow", true, true, Today.AddSeconds(86400),
         Where::Available},
    };
    int id = 1;
    for (const Case& c : cases) {
        // A fresh response holds one ticket, so no other entry can influence where it lands.
        AccountTicketsResponseEntity tickets;
        auto ticket = Make(id++, c.Issued, c.Reserved, c.Expiration);
        tickets.TicketsAvailable = {ticket};
        EXPECT_EQ(Place(tickets, ticket), c.Expected) << c.Name;
    }
}

std::vector<int> Ids(const std::vector<AccountTicketItemEntityPtr>& list) {
    std::vector<int> ids;
    for (const auto& t : list)
        ids.push_back(t->TicketId);
    return ids;
}

// Ticket 2 drops out for want of a barcode and 5 for the same reason, and the null entries are
// skipped. Ticket 4 stays although it expires in nine days, because it has no reservation.
TEST(TicketSorting, TodayIsInUseFirstThenAvailableInReceivedOrderOnlyWithBarcodes) {
    AccountTicketsResponseEntity tickets;
    tickets.TicketsInUse = {Make(1, true, false, Today), nullptr, Make(2, false, false, Today),
                            Make(3, true, true, {})};
    tickets.TicketsAvailable = {Make(4, true, false, Today.AddDays(9)), Make(5, false, false, {}), nullptr,
                                Make(6, true, true, Today.AddHours(9))};
    // A ticket in use is shown whatever its reservation; one without a barcode is not.
    EXPECT_EQ(Ids(TicketSorting::TodayTickets(tickets, Today)), (std::vector<int>{1, 3, 4, 6}));
}

// Tickets 2 and 4 are not issued and come first. The reservable ones follow: 11 and 14 undated, 12
// in two days, then 10 and 13 in seven. Reserved tickets 1 and 5 keep their received order,
// although 5 expires earlier; ticket 3 belongs to today and is missing.
TEST(TicketSorting, AvailableIsUnissuedThenReservableByExpirationThenReservedForLater) {
    AccountTicketsResponseEntity tickets;
    tickets.TicketsAvailable = {Make(1, true, true, Today.AddDays(3)),
                                Make(2, false, false, Today.AddDays(60)), Make(3, true, false, Today),
                                Make(4, false, true, {}), Make(5, true, true, Today.AddDays(1))};
    tickets.TicketsReservable = {Make(10, false, false, Today.AddDays(7)),
                                 Make(11, false, false, {}),
                                 Make(12, false, false, Today.AddDays(2)),
                                 Make(13, false, false, Today.AddDays(7)),
                                 Make(14, false, false, {}),
                                 nullptr};
    // Without an expiration first, equal expirations in received order.
    EXPECT_EQ(Ids(TicketSorting::AvailableTickets(tickets, Today)),
              (std::vector<int>{2, 4, 11, 14, 12, 10, 13, 1, 5}));
}

} // namespace
