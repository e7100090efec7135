/*
 * Handles a request for a validation code in a fixed order: read the fields, find the live
 * sign-in, settle on one recipient the account already has, count the send against the limit, then
 * store the code's hash and queue the message. Each step can end the request with its own answer,
 * and later steps rely on what earlier ones established. The code itself goes into the outbox
 * message, while the sign-in keeps a hash of it.
 */
#include "service/SendValidationCodeOperation.h"

#include "service/AccountStore.h"
#include "service/PhoneDestinations.h"
#include "service/RequestFields.h"
#include "service/RequestLog.h"
#include "service/SecretToken.h"
#include "service/ServiceClock.h"
#include "service/SignInAnswer.h"
#include "service/SignInRules.h"
#include "service/SignInSession.h"

#include <algorithm>

namespace Zorva::Service {

namespace {

std::string TryAgainMessage(long long now, long long retryAt) {
    // Rounds up to whole minutes and never says zero: 61 seconds give (61 + 59) / 60 = 2, 60 give
    // 1, and a time already reached is raised to 1.
    const long long minutes = std::max(1LL, (retryAt - now + 59) / 60);
    return "Too many validation codes were sent in the last hour; try again in " + std::to_string(minutes) +
           (minutes == 1 ? " minute" : " minutes") + ", from " + ServiceClock::FormatUtc(retryAt);
}

} // namespace

SendValidationCodeOperation::SendValidationCodeOperation(AccountStore& accounts, const ServiceClock& clock,
                                                         RequestLog& log)
    : _accounts(accounts), _clock(clock), _log(log) {}

OperationResult SendValidationCodeOperation::operator()(const OperationRequest& request) const {
    using Code = SignInAnswer::Code;
    auto answer = [](Code code, std::string_view message) {
        return OperationResult::Json(SignInAnswer::Plain(code, message));
    };
    std::string email, token, sender, phone;
    if (!RequestFields::Read(request.Body, {{"Email", &email},
                                            {"AccountToken", &token},
                                            {"SenderEmail", &sender},
                                            {"PhoneNumber", &phone}})) {
        return OperationResult::Empty(400);
    }
    // Read once, so the session lookup, the sending limit, the message time and the code's expiry
    // all use the same moment.
    const long long now = _clock.Seconds();
    const std::optional<SignInSession> session =
        SignInSession::Find(_accounts, request.Caller->Id, token, sender, now);
    if (!session) {
        return answer(Code::AccountFailure,
                      "The sign-in is unknown or has expired; ask for the options again");
    }
    const AccountRecord& account = session->Account;
    email = RequestFields::Trim(email);
    phone = RequestFields::Trim(phone);
    // Equal emptiness means both or neither were given. Trimming comes first, so a field of blanks
    // counts as not given.
    if (email.empty() == phone.empty()) {
        return answer(Code::ValidationRecipientFailed, "Name either an e-mail address or a phone number");
    }
    OutboxMessage message;
    // What the limit on sending counts codes by.
    std::string destination;
    message.SentAt = now;
    message.InstitutionId = request.Caller->Id;
    message.AccountEmail = account.Username;
    if (!email.empty()) {
        if (!RequestFields::EqualsIgnoringCase(email, account.Username)) {
            return answer(Code::ValidationRecipientFailed, "Codes go only to the account's e-mail address");
        }
        message.Kind = "Email";
        // The stored address is used rather than the typed one, which may differ in case.
        message.Destination = account.Username;
        // Lower case gives every spelling of the address one key for the limit, and the prefix
        // keeps e-mail keys apart from phone keys.
        destination = "Email " + RequestFields::Lower(account.Username);
    } else {
        const std::vector<PhoneRecord> phones = PhoneDestinations::OfAccountHolder(account);
        // Read only inside this block, while the list it was looked up in still exists.
        const PhoneRecord* found = nullptr;
        switch (PhoneDestinations::Find(phones, phone, &found)) {
        case PhoneDestinations::Match::NotOnAccount:
            return answer(Code::PhoneNumberNotOnAccount, "The phone number is not on the account");
        case PhoneDestinations::Match::NotTextCapable:
            return answer(Code::ValidationRecipientFailed, "The phone number cannot receive text messages");
        case PhoneDestinations::Match::Found:
            break;
        }
        message.Kind = "Phone";
        message.Destination = found->PhoneNumber;
        destination = "Phone " + found->Digits;
    }
    // The account by its id: the log carries no one's address or number.
    const std::string sentTo = std::string(message.Kind == "Email" ? "e-mail" : "phone") + " of account " +
                               std::to_string(account.Id);
    long long retryAt = 0;
    // Asked before a code is made, so a refused send leaves the sign-in's pending code as it was.
    // When the limit is hit, retryAt feeds the message about when to try again.
    switch (_accounts.CountCodeSend(account.Id, destination, now, retryAt)) {
    case AccountStore::SendCheck::Limited:
        _log.Write("Outbox: no code sent to " + sentTo + ": too many in the last hour");
        return answer(Code::ValidationCodeFailedToSend, TryAgainMessage(now, retryAt));
    case AccountStore::SendCheck::Failed:
        return answer(Code::ValidationCodeFailedToSend, "The validation code could not be sent");
    case AccountStore::SendCheck::Allowed:
        break;
    }
    message.Code = SecretToken::NewValidationCode();
    // The conditions run left to right and stop at the first failure: an empty code is never
    // stored, and the hash is stored before the message is queued, so no code goes out that the
    // sign-in does not know. The hash takes in the sign-in's token hash, which ties the code to
    // this sign-in.
    if (message.Code.empty() ||
        !_accounts.SetPendingCode(session->TokenHash, SecretToken::HashCode(session->TokenHash, message.Code),
                                  now, now + SignInRules::CodeLifetimeSeconds) ||
        !_accounts.AddToOutbox(message, SignInRules::OutboxSize)) {
        return answer(Code::ValidationCodeFailedToSend, "The validation code could not be sent");
    }
    _log.Write("Outbox: code sent to " + sentTo);
    return answer(Code::Success, "Validation code sent");
}

} // namespace Zorva::Service
