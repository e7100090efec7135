/*
 * Starts a sign-in: reads the e-mail from the body, finds the caller's account for it, stores a
 * new sign-in and answers with the destinations and the token. An unreadable body ends in a bare
 * 400, while an unknown account or a sign-in that could not be stored gets a JSON answer with its
 * own code. The store is given the token's hash; the token itself goes into the answer.
 */
#include "service/RequestValidationCodeOptionsOperation.h"

#include "service/AccountStore.h"
#include "service/CallerAccount.h"
#include "service/PhoneDestinations.h"
#include "service/RequestFields.h"
#include "service/SecretToken.h"
#include "service/ServiceClock.h"
#include "service/SignInAnswer.h"
#include "service/SignInRules.h"

namespace Zorva::Service {

RequestValidationCodeOptionsOperation::RequestValidationCodeOptionsOperation(AccountStore& accounts,
                                                                             const ServiceClock& clock)
    : _accounts(accounts), _clock(clock) {}

OperationResult RequestValidationCodeOptionsOperation::operator()(const OperationRequest& request) const {
    using Code = SignInAnswer::Code;
    std::string email;
    // A body without "Email" does not fail here: Read leaves the string empty and the lookup
    // decides.
    if (!RequestFields::Read(request.Body, {{"Email", &email}})) {
        return OperationResult::Empty(400);
    }
    // The app sends the address as typed.
    std::optional<AccountRecord> account =
        CallerAccount::ByEmail(_accounts, request.Caller->Id, email).Account;
    if (!account) {
        return OperationResult::Json(SignInAnswer::Options(
            Code::AccountDoesNotExist, "No account was found for this e-mail address", nullptr, {}, {}));
    }
    const std::string token = SecretToken::NewToken();
    const long long now = _clock.Seconds();
    // The empty test must come first: it stops a failed generator from storing a sign-in under the
    // hash of an empty text.
    if (token.empty() || !_accounts.StartSignIn(account->Id, SecretToken::Hash(token), now,
                                                now + SignInRules::SignInLifetimeSeconds)) {
        return OperationResult::Json(
            SignInAnswer::Options(Code::UnknownFailure, "The sign-in could not be started", nullptr, {}, {}));
    }
    const auto phones = PhoneDestinations::Reveal(PhoneDestinations::OfAccountHolder(*account));
    return OperationResult::Json(
        SignInAnswer::Options(Code::Success, "Validation options found", &*account, phones, token));
}

} // namespace Zorva::Service
