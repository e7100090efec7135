/*
 * Turns one request into a single call on the ticket store. The body is read completely first,
 * then the caller's account is resolved from the e-mail and id, and only then does the store see
 * the list. The store's outcome is written to the log and sent back. Once the body is readable the
 * HTTP status is 200, and refusals are told by the code and message inside the answer.
 */
#include "service/IssueAccountTicketsOperation.h"

#include "service/CallerAccount.h"
#include "service/RequestBody.h"
#include "service/RequestLog.h"
#include "service/ServiceClock.h"
#include "service/ServiceDateTime.h"
#include "service/TicketAnswers.h"
#include "service/TicketStore.h"

namespace Zorva::Service {

namespace {

// At most this many tickets in one call.
constexpr std::size_t MaxRequests = 50;

// The requests of the body; false when one is not an object of whole numbers.
bool ReadRequests(const RequestBody& body, std::vector<TicketStore::IssueRequest>& out) {
    // The size limit is tested before an item is read. On false, `out` may already hold the items
    // before the bad one, so the caller must drop it.
    std::vector<RequestBody> items;
    if (!body.Objects("IssueRequests", items) || items.size() > MaxRequests) {
        return false;
    }
    for (const RequestBody& item : items) {
        std::optional<int> benefit, reservation;
        if (!item.Number("BenefitId", benefit) || !item.Number("ReservationId", reservation)) {
            return false;
        }
        // A number that was read without error but left unset goes on as 0, so the store must be
        // ready for a 0 in either field.
        out.push_back({benefit.value_or(0), reservation.value_or(0)});
    }
    return true;
}

std::string IdList(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        // The separator is left out only while the text is still empty: 5, 6, 7 become "5, 6, 7",
        // and an empty list gives an empty text.
        text += (text.empty() ? "" : ", ") + std::to_string(id);
    }
    return text;
}

} // namespace

IssueAccountTicketsOperation::IssueAccountTicketsOperation(const AccountStore& accounts, TicketStore& tickets,
                                                           const ServiceClock& clock, RequestLog& log)
    : _accounts(accounts), _tickets(tickets), _clock(clock), _log(log) {}

OperationResult IssueAccountTicketsOperation::operator()(const OperationRequest& request) const {
    const std::optional<RequestBody> body = RequestBody::Parse(request.Body);
    std::string email;
    std::optional<int> accountId;
    std::vector<TicketStore::IssueRequest> requests;
    if (!body || !body->Text("Email", email) || !body->Number("AccountId", accountId) ||
        !ReadRequests(*body, requests)) {
        return OperationResult::Empty(400);
    }
    // Caller is dereferenced without a test, so this operation must be registered with service key
    // access, where it is filled in.
    const CallerAccount caller = CallerAccount::ByEmailAndId(_accounts, request.Caller->Id, email, accountId);
    if (!caller) {
        return OperationResult::Json(TicketAnswers::Issued(caller.Code, caller.Message, {}));
    }
    const int account = caller.Account->Id;
    // The whole list goes over in one call; splitting it would lose the all-or-none outcome.
    const TicketStore::Issued issued = _tickets.Issue(request.Caller->Id, account, requests, _clock.Today(),
                                                      ServiceDateTime::FromSeconds(_clock.Seconds()));
    if (issued.Code == ResponseCode::Success) {
        _log.Write("Tickets: account " + std::to_string(account) + " issued " + IdList(issued.TicketIds));
    } else {
        _log.Write("Tickets: nothing issued to account " + std::to_string(account) + ": " + issued.Message);
    }
    return OperationResult::Json(TicketAnswers::Issued(issued.Code, issued.Message, issued.TicketIds));
}

} // namespace Zorva::Service
