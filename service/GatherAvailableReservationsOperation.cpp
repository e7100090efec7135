/*
 * Answers a search for bookable time slots. The body is checked first, then the e-mail's account,
 * and then the caller's slots are filtered by type, sale start and day, sorted by start and
 * written out. Stored date-times are resolved against one reading of today, shared by filter, sort
 * and answer, so they agree even when midnight passes during the call.
 */
#include "service/GatherAvailableReservationsOperation.h"

#include "service/CallerAccount.h"
#include "service/RequestBody.h"
#include "service/ServiceClock.h"
#include "service/ServiceDateTime.h"
#include "service/TicketAnswers.h"
#include "service/TicketStore.h"

#include <algorithm>

namespace Zorva::Service {

namespace {

// At most this many types in one search.
constexpr std::size_t MaxTypes = 50;

// The day of a date-time the app sends ("2025-06-02T00:00:00" and the like); none when it is not one.
std::optional<std::string> DayOf(const std::string& text) {
    if (text.size() < 10) {
        return std::nullopt;
    }
    // "2025-06-02T00:00:00" gives "2025-06-02"; the time part is dropped without a check.
    std::string day = text.substr(0, 10);
    // A text that starts with "today" is refused even if IsValid takes it, because the result is
    // compared as text with calendar days.
    if (!ServiceDateTime::IsValid(day) || day.rfind("today", 0) == 0) {
        return std::nullopt;
    }
    return day;
}

} // namespace

GatherAvailableReservationsOperation::GatherAvailableReservationsOperation(const AccountStore& accounts,
                                                                           const TicketStore& tickets,
                                                                           const ServiceClock& clock)
    : _accounts(accounts), _tickets(tickets), _clock(clock) {}

OperationResult GatherAvailableReservationsOperation::operator()(const OperationRequest& request) const {
    const std::optional<RequestBody> body = RequestBody::Parse(request.Body);
    std::string email, start, end;
    std::vector<int> types;
    if (!body || !body->Text("Email", email) || !body->Numbers("ReservationTypeIds", types) ||
        types.size() > MaxTypes || !body->Text("StartDate", start) || !body->Text("EndDate", end)) {
        return OperationResult::Empty(400);
    }
    const std::optional<std::string> first = DayOf(start), last = DayOf(end);
    if (!first || !last) {
        return OperationResult::Empty(400);
    }
    const std::string today = _clock.Today();
    WireContext context;
    context.Today = today;
    context.BaseUrl = request.BaseUrl;
    // An unknown e-mail gets a normal, empty list and not an error status.
    if (!CallerAccount::ByEmail(_accounts, request.Caller->Id, email)) {
        return OperationResult::Json(TicketAnswers::Reservations({}, context));
    }
    const std::string now = ServiceDateTime::FromSeconds(_clock.Seconds());
    std::vector<SlotRecord> found;
    for (SlotRecord& slot : _tickets.Slots(request.Caller->Id)) {
        const auto starts = ServiceDateTime::Resolve(slot.StartDateTime, today);
        const auto onSale = ServiceDateTime::Resolve(slot.OnSaleStartDateTime, today);
        // Date-times are compared as text, which follows time order only while both sides share
        // one format with the largest unit first. A sale that starts exactly now counts as begun,
        // and an empty type list matches no slot.
        if (!starts || !onSale || *onSale > now ||
            std::find(types.begin(), types.end(), slot.ReservationTypeId) == types.end()) {
            continue;
        }
        const std::string day = starts->substr(0, 10);
        // Both end days are included; an end before the start leaves nothing.
        if (day < *first || day > *last) {
            continue;
        }
        found.push_back(std::move(slot));
    }
    // Sorts by the resolved start, since stored relative dates do not sort as text. Slots with
    // equal starts keep the store's order.
    std::stable_sort(found.begin(), found.end(), [&](const SlotRecord& a, const SlotRecord& b) {
        return ServiceDateTime::Resolve(a.StartDateTime, today) <
               ServiceDateTime::Resolve(b.StartDateTime, today);
    });
    return OperationResult::Json(TicketAnswers::Reservations(found, context));
}

} // namespace Zorva::Service
