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

namespace Zorva::Service {

SendValidationCodeOperation::SendValidationCodeOperation(AccountStore& accounts, const ServiceClock& clock,
                                                         RequestLog& log)
    : _accounts(accounts), _clock(clock), _log(log) {}

OperationResult SendValidationCodeOperation::operator()(const OperationRequest& request) const {
    using Code = SignInAnswer::Code;
    auto answer = [](Code code, const char* message) {
        return OperationResult::Json(SignInAnswer::Plain(code, message));
    };
    std::string email, token, sender, phone;
    if (!RequestFields::Read(request.Body, {{"Email", &email},
                                            {"AccountToken", &token},
                                            {"SenderEmail", &sender},
                                            {"PhoneNumber", &phone}})) {
        return OperationResult::Empty(400);
    }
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
    if (email.empty() == phone.empty()) {
        return answer(Code::ValidationRecipientFailed, "Name either an e-mail address or a phone number");
    }
    OutboxMessage message;
    message.SentAt = now;
    message.InstitutionId = request.Caller->Id;
    message.AccountEmail = account.Username;
    if (!email.empty()) {
        if (!RequestFields::EqualsIgnoringCase(email, account.Username)) {
            return answer(Code::ValidationRecipientFailed, "Codes go only to the account's e-mail address");
        }
        message.Kind = "Email";
        message.Destination = account.Username;
    } else {
        const std::vector<PhoneRecord> phones = PhoneDestinations::OfAccountHolder(account);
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
    }
    message.Code = SecretToken::NewValidationCode();
    if (message.Code.empty() ||
        !_accounts.SetPendingCode(session->TokenHash, SecretToken::HashCode(session->TokenHash, message.Code),
                                  now, now + SignInRules::CodeLifetimeSeconds) ||
        !_accounts.AddToOutbox(message, SignInRules::OutboxSize)) {
        return answer(Code::ValidationCodeFailedToSend, "The validation code could not be sent");
    }
    _log.Write("Outbox: code sent to " + std::string(message.Kind == "Email" ? "e-mail" : "phone") + " of " +
               RequestLog::Printable(account.Username));
    return answer(Code::Success, "Validation code sent");
}

} // namespace Zorva::Service
