/*
 * Returns the tickets of the account that e-mail and account id name together. The body is checked
 * first, then the account, and the answer is built with the service's day and the request's base
 * address. A failed account check gives the same kind of answer, with its code and message and no
 * tickets.
 */
#include "service/GetMyAccountTicketsOperation.h"

#include "service/CallerAccount.h"
#include "service/RequestBody.h"
#include "service/ServiceClock.h"
#include "service/TicketAnswers.h"
#include "service/TicketStore.h"

namespace Zorva::Service {

GetMyAccountTicketsOperation::GetMyAccountTicketsOperation(const AccountStore& accounts,
                                                           const TicketStore& tickets,
                                                           const ServiceClock& clock)
    : _accounts(accounts), _tickets(tickets), _clock(clock) {}

OperationResult GetMyAccountTicketsOperation::operator()(const OperationRequest& request) const {
    const std::optional<RequestBody> body = RequestBody::Parse(request.Body);
    std::string email;
    std::optional<int> accountId;
    // 400 is kept for a body that cannot be read; a readable id that does not fit the e-mail is
    // judged by ByEmailAndId below.
    if (!body || !body->Text("Email", email) || !body->Number("AccountId", accountId)) {
        return OperationResult::Empty(400);
    }
    const std::string today = _clock.Today();
    WireContext context;
    context.Today = today;
    context.BaseUrl = request.BaseUrl;
    const CallerAccount caller = CallerAccount::ByEmailAndId(_accounts, request.Caller->Id, email, accountId);
    if (!caller) {
        return OperationResult::Json(TicketAnswers::Tickets(caller.Code, caller.Message, {}, context));
    }
    // The account may be used only here, past the check on caller.
    return OperationResult::Json(TicketAnswers::Tickets(
        ResponseCode::Success, "Tickets found", _tickets.AccountTickets(caller.Account->Id), context));
}

} // namespace Zorva::Service
