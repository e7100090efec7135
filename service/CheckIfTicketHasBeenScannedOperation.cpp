/*
 * Answers whether a ticket has been scanned, but only to the account that owns it. The e-mail is
 * resolved to an account of the calling institution first, then the barcode to a ticket, and the
 * two must agree before the ticket's scan state is given out.
 */
#include "service/CheckIfTicketHasBeenScannedOperation.h"

#include "service/CallerAccount.h"
#include "service/RequestFields.h"
#include "service/TicketAnswers.h"
#include "service/TicketStore.h"

namespace Zorva::Service {

CheckIfTicketHasBeenScannedOperation::CheckIfTicketHasBeenScannedOperation(const AccountStore& accounts,
                                                                           const TicketStore& tickets)
    : _accounts(accounts), _tickets(tickets) {}

OperationResult CheckIfTicketHasBeenScannedOperation::operator()(const OperationRequest& request) const {
    std::string email, visualId;
    if (!RequestFields::Read(request.Body, {{"Email", &email}, {"VisualId", &visualId}})) {
        return OperationResult::Empty(400);
    }
    const CallerAccount caller = CallerAccount::ByEmail(_accounts, request.Caller->Id, email);
    if (!caller) {
        // The lookup's own code is passed on, so the app can tell an unknown account from an
        // unknown ticket.
        return OperationResult::Json(TicketAnswers::Scanned(caller.Code, false));
    }
    // Another account's ticket is answered as no ticket at all.
    const std::optional<TicketRecord> ticket = _tickets.FindByBarcode(visualId);
    // The barcode lookup is given neither account nor institution, so this comparison is what ties
    // the ticket to the caller.
    if (!ticket || ticket->AccountId != caller.Account->Id) {
        return OperationResult::Json(TicketAnswers::Scanned(ResponseCode::TicketNotFound, false));
    }
    return OperationResult::Json(TicketAnswers::Scanned(ResponseCode::Success, ticket->WasScanned));
}

} // namespace Zorva::Service
