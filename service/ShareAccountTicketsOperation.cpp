/*
 * Shares some of an account's tickets with an e-mail address or a phone number. The request passes
 * three gates in turn: a malformed body gets an empty 400, while an unknown caller or an unusable
 * destination gets a JSON answer with its own code. Only then does the ticket store record the
 * sharing, after which a message naming the tickets goes to the outbox.
 */
#include "service/ShareAccountTicketsOperation.h"

#include "service/AccountStore.h"
#include "service/CallerAccount.h"
#include "service/PhoneDestinations.h"
#include "service/RequestBody.h"
#include "service/RequestFields.h"
#include "service/RequestLog.h"
#include "service/ServiceClock.h"
#include "service/ServiceDateTime.h"
#include "service/SignInRules.h"
#include "service/TicketAnswers.h"
#include "service/TicketStore.h"

namespace Zorva::Service {

namespace {

// At most this many tickets in one call.
constexpr std::size_t MaxTickets = 50;
constexpr std::size_t PhoneDigits = 10;

// The separator goes in front of all but the first id: 4 and 9 give "4, 9", and an empty list
// gives an empty string.
std::string IdList(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        text += (text.empty() ? "" : ", ") + std::to_string(id);
    }
    return text;
}

// Something before the "@", and a domain with a dot after it.
bool LooksLikeEmail(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) {
        return false;
    }
    const auto dot = text.rfind('.');
    return dot != std::string::npos && dot > at + 1 && dot + 1 < text.size();
}

} // namespace

ShareAccountTicketsOperation::ShareAccountTicketsOperation(AccountStore& accounts, TicketStore& tickets,
                                                           const ServiceClock& clock, RequestLog& log)
    : _accounts(accounts), _tickets(tickets), _clock(clock), _log(log) {}

OperationResult ShareAccountTicketsOperation::operator()(const OperationRequest& request) const {
    const std::optional<RequestBody> body = RequestBody::Parse(request.Body);
    std::string email, destinationEmail, destinationPhone;
    std::optional<int> accountId;
    std::optional<RequestBody> destination;
    std::vector<int> ids;
    // A destination that was left out is not malformed: both strings stay empty and the phone
    // check below turns the request down.
    if (!body || !body->Text("Email", email) || !body->Number("AccountId", accountId) ||
        !body->Object("SharedDestination", destination) || !body->Numbers("SharedTicketIds", ids) ||
        ids.size() > MaxTickets ||
        (destination && (!destination->Text("Email", destinationEmail) ||
                         !destination->Text("PhoneNumber", destinationPhone)))) {
        return OperationResult::Empty(400);
    }
    const CallerAccount caller = CallerAccount::ByEmailAndId(_accounts, request.Caller->Id, email, accountId);
    if (!caller) {
        return OperationResult::Json(TicketAnswers::Shared(caller.Code, caller.Message, {}));
    }
    const int account = caller.Account->Id;
    destinationEmail = RequestFields::Trim(destinationEmail);
    destinationPhone = RequestFields::Trim(destinationPhone);
    OutboxMessage message;
    // The e-mail address wins when both are given; the phone number is then not even checked.
    if (!destinationEmail.empty()) {
        if (!LooksLikeEmail(destinationEmail)) {
            return OperationResult::Json(TicketAnswers::Shared(ResponseCode::InvalidDestination,
                                                               "The e-mail address is not valid", {}));
        }
        message.Kind = "TicketEmail";
        message.Destination = destinationEmail;
    } else {
        // The digits are only counted; the message keeps the number as it was typed, apart from
        // the trimming.
        if (PhoneDestinations::Digits(destinationPhone).size() != PhoneDigits) {
            return OperationResult::Json(
                TicketAnswers::Shared(ResponseCode::InvalidDestination,
                                      "Name an e-mail address or a phone number of 10 digits", {}));
        }
        message.Kind = "TicketText";
        message.Destination = destinationPhone;
    }
    // Read once, so that the tickets and the outbox message carry the same time.
    const long long seconds = _clock.Seconds();
    // Exactly one of the two destinations is filled, following the kind chosen above.
    TicketStore::Shared shared =
        _tickets.Share(account, ids, message.Kind == "TicketEmail" ? destinationEmail : std::string(),
                       message.Kind == "TicketText" ? destinationPhone : std::string(),
                       ServiceDateTime::FromSeconds(seconds));
    if (shared.Code != ResponseCode::Success) {
        _log.Write("Tickets: nothing shared from account " + std::to_string(account) + ": " + shared.Message);
        return OperationResult::Json(TicketAnswers::Shared(shared.Code, shared.Message, {}));
    }
    // Reports the tickets the store says it shared, not the ids that were asked for.
    std::vector<int> sent;
    for (const TicketRecord& ticket : shared.Tickets) {
        sent.push_back(ticket.TicketId);
    }
    message.SentAt = seconds;
    message.InstitutionId = request.Caller->Id;
    message.AccountEmail = caller.Account->Username;
    // The outbox's code column names the tickets the message carries.
    message.Code = IdList(sent);
    // The sharing is already recorded at this point, so a failed outbox write is logged and the
    // answer stays Success.
    if (!_accounts.AddToOutbox(message, SignInRules::OutboxSize)) {
        _log.Write("Outbox: the message of account " + std::to_string(account) +
                   "'s shared tickets was lost");
    }
    _log.Write("Tickets: account " + std::to_string(account) + " shared " + IdList(sent) + " by " +
               (message.Kind == "TicketEmail" ? "e-mail" : "text message"));
    return OperationResult::Json(TicketAnswers::Shared(ResponseCode::Success, shared.Message, sent));
}

} // namespace Zorva::Service
